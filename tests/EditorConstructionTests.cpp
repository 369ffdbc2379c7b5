/*
 * Builds the editor against a processor whose parameters were set beforehand, then checks what
 * construction, host automation and clicks leave behind. Parameterised suites cover the on/off
 * combinations of h1h2 and mainPower, automation from the message thread and from another thread,
 * and logo clicks with mainPower at 0 and 1. HostRecorder is attached to the processor to capture
 * which parameter changes and gestures would reach the host.
 */
#include "EditorTestHelpers.h"

#include <thread>

namespace
{
// Expected editor state after construction for one pair of parameter values; in every case each
// flag is expected true exactly when its switch is off.
struct SwitchCase
{
    const char* name;
    float h1h2Parameter;
    float powerParameter;
    bool h1h2Button, h1h2Flag;
    bool powerButton, vorsk2PowerButton, iconPowerButton;
    bool powerFlags; // powerFlag, vorsk2PowerFlag and iconPowerFlag move together
};

// Lets googletest print a case by its name in failure messages.
void PrintTo (const SwitchCase& testCase, std::ostream* out) { *out << testCase.name; }

class EditorSwitches : public EditorTest,
                       public ::testing::WithParamInterface<SwitchCase>
{
};

/** Records what the host would hear from the processor. */
struct HostRecorder : juce::AudioProcessorListener
{
    // Only parameter indices are kept; the values and the change details are not needed by the
    // checks.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { changes.add (index); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { gestures.add (index); }

    juce::Array<int> changes, gestures;
};
} // namespace

TEST_P (EditorSwitches, ConstructionRunsTheHandlersOfSwitchesThatAreOff)
{
    const auto& c = GetParam();
    setParameter (ParameterIds::h1h2, c.h1h2Parameter);
    setParameter (ParameterIds::mainPower, c.powerParameter);

    ScopedEditor editor (processor);

    EXPECT_EQ (editor->h1h2Button.getToggleState(), c.h1h2Button);
    EXPECT_EQ (editor->h1h2Flag, c.h1h2Flag);
    // vorsk2PowerButton is expected to be the inverse of powerButton in every case, and
    // iconPowerButton is expected off in all four.
    EXPECT_EQ (editor->powerButton.getToggleState(), c.powerButton);
    EXPECT_EQ (editor->vorsk2PowerButton.getToggleState(), c.vorsk2PowerButton);
    EXPECT_EQ (editor->iconPowerButton.getToggleState(), c.iconPowerButton);
    EXPECT_EQ (editor->powerFlag, c.powerFlags);
    EXPECT_EQ (editor->vorsk2PowerFlag, c.powerFlags);
    EXPECT_EQ (editor->iconPowerFlag, c.powerFlags);
}

INSTANTIATE_TEST_SUITE_P (
    Parameters, EditorSwitches,
    ::testing::Values (SwitchCase { "BothOff", 0.0f, 0.0f, false, true, false, true, false, true },
                       SwitchCase { "BothOn", 1.0f, 1.0f, true, false, true, false, false, false },
                       SwitchCase { "H1H2OnPowerOff", 1.0f, 0.0f, true, false, false, true, false, true },
                       SwitchCase { "H1H2OffPowerOn", 0.0f, 1.0f, false, true, true, false, false, false }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

TEST_F (EditorTest, ConstructionBindsEveryKnobToItsParameterAndLook)
{
    // Eleven distinct normalised values, so a knob bound to the wrong parameter shows up as a
    // wrong value.
    const std::array<float, 11> values { 0.05f, 0.15f, 0.25f, 0.35f, 0.45f, 0.55f, 0.65f, 0.75f, 0.85f, 0.95f, 0.5f };
    for (size_t i = 0; i < values.size(); ++i)
        setParameter (ParameterIds::knobs[i], values[i]);

    ScopedEditor editor (processor);
    // Expected look-and-feel for each knob index; several knobs share the same one.
    const std::array<juce::LookAndFeel*, 11> looks { &editor->customLookAndFeel, &editor->customLookAndFeel2, &editor->customLookAndFeel3,
                                                     &editor->customLookAndFeel4, &editor->customLookAndFeel9, &editor->customLookAndFeel9,
                                                     &editor->customLookAndFeel2, &editor->customLookAndFeel9, &editor->customLookAndFeel9,
                                                     &editor->customLookAndFeel10, &editor->customLookAndFeel3 };

    for (size_t i = 0; i < editor->knobSliders.size(); ++i)
    {
        const auto& knob = *editor->knobSliders[i];
        // Parameter ids run from knob1 to knob11, while knobSliders is indexed from 0.
        const auto id = "knob" + juce::String (i + 1);
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (processor.apvts->getParameter (id));
        SCOPED_TRACE (id.toStdString());

        EXPECT_EQ (knob.getName(), "Knob" + juce::String (i + 1));
        EXPECT_EQ (knob.getParentComponent(), &*editor);
        EXPECT_TRUE (knob.isVisible());
        EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryVerticalDrag);
        EXPECT_EQ (knob.getTextBoxPosition(), juce::Slider::NoTextBox);
        EXPECT_EQ (&knob.getLookAndFeel(), looks[i]);
        EXPECT_DOUBLE_EQ (knob.getMinimum(), parameter->getNormalisableRange().start);
        EXPECT_DOUBLE_EQ (knob.getMaximum(), parameter->getNormalisableRange().end);
        // The slider holds the parameter's real value, so the normalised value is converted
        // through the parameter's range before the comparison.
        EXPECT_NEAR (knob.getValue(), parameter->convertFrom0to1 (values[i]), 1e-4);
    }

    // A knob turned in the window reaches its parameter as one gesture.
    HostRecorder host;
    processor.addListener (&host);
    // knobSliders[5] is the slider bound to crush, as the next checks show; moving it
    // synchronously to its minimum must set crush to 0 and notify the host.
    editor->knobSliders[5]->setValue (editor->knobSliders[5]->getMinimum(), juce::sendNotificationSync);
    processor.removeListener (&host);
    EXPECT_FLOAT_EQ (parameterValue (ParameterIds::crush), 0.0f);
    EXPECT_TRUE (host.changes.contains (processor.apvts->getParameter (ParameterIds::crush)->getParameterIndex()));

    EXPECT_EQ (&editor->presetBox.getLookAndFeel(), &editor->presetLookAndFeel);
    EXPECT_EQ (editor->getWidth(), 720) << "first opening, no settings file";
    EXPECT_EQ (editor->getHeight(), 278);
    EXPECT_TRUE (editor->isResizable());
}

namespace
{
struct AutomationCase
{
    const char* name;
    bool fromOtherThread;
};

void PrintTo (const AutomationCase& testCase, std::ostream* out) { *out << testCase.name; }

class EditorAutomation : public EditorTest,
                         public ::testing::WithParamInterface<AutomationCase>
{
};
} // namespace

TEST_P (EditorAutomation, HostAutomationMovesTheSwitchesAndBothLogos)
{
    ScopedEditor editor (processor);

    // In the other-thread case, setParameter runs on a fresh thread that is joined at once, so the
    // editor can only learn of the change from messages pumped afterwards.
    const auto automate = [&] (const char* id, float value)
    {
        if (GetParam().fromOtherThread)
            std::thread ([&] { setParameter (id, value); }).join();
        else
            setParameter (id, value);
    };

    // Alternates twice, so each state is entered from the opposite state and not only from the
    // default.
    for (const auto power : { true, false, true, false })
    {
        automate (ParameterIds::mainPower, power ? 1.0f : 0.0f);
        ASSERT_TRUE (pumpUntil ([&] { return editor->powerButton.getToggleState() == power; }));
        EXPECT_EQ (editor->vorsk2PowerButton.getToggleState(), ! power) << "the product name is lit while the processor runs";
        EXPECT_EQ (editor->iconPowerButton.getToggleState(), power);
    }

    for (const auto h1h2 : { true, false })
    {
        automate (ParameterIds::h1h2, h1h2 ? 1.0f : 0.0f);
        ASSERT_TRUE (pumpUntil ([&] { return editor->h1h2Button.getToggleState() == h1h2; }));
        // Twenty more rounds of messages give a delayed update time to arrive before the switch is
        // checked again.
        pumpMessages (20);
        EXPECT_EQ (editor->h1h2Button.getToggleState(), h1h2) << "the handler never moves the switch back";
    }
}

INSTANTIATE_TEST_SUITE_P (Threads, EditorAutomation,
                          ::testing::Values (AutomationCase { "MessageThread", false }, AutomationCase { "HostThread", true }),
                          [] (const auto& testCase) { return std::string (testCase.param.name); });

namespace
{
struct LogoCase
{
    const char* name;
    float powerParameter;
    bool vorsk2After, iconAfter;
};

void PrintTo (const LogoCase& testCase, std::ostream* out) { *out << testCase.name; }

class EditorLogos : public EditorTest,
                    public ::testing::WithParamInterface<LogoCase>
{
};
} // namespace

TEST_P (EditorLogos, LogoClicksSendNothingToTheHost)
{
    setParameter (ParameterIds::mainPower, GetParam().powerParameter);
    ScopedEditor editor (processor);
    HostRecorder host;
    processor.addListener (&host);

    // Each logo is clicked twice, alternating between the two, with messages pumped after every
    // click.
    for (auto* logo : { &editor->vorsk2PowerButton, &editor->iconPowerButton, &editor->vorsk2PowerButton, &editor->iconPowerButton })
    {
        logo->triggerClick();
        pumpMessages (20);
    }

    // No parameter change and no gesture may have been recorded for any parameter.
    EXPECT_TRUE (host.changes.isEmpty());
    EXPECT_TRUE (host.gestures.isEmpty());
    EXPECT_EQ (editor->vorsk2PowerButton.getToggleState(), GetParam().vorsk2After);
    EXPECT_EQ (editor->iconPowerButton.getToggleState(), GetParam().iconAfter);
    // mainPower keeps the value it started with.
    EXPECT_FLOAT_EQ (parameterValue (ParameterIds::mainPower), GetParam().powerParameter);

    // The power switch itself does reach the host, and the logos follow it.
    editor->powerButton.triggerClick();
    pumpMessages (20);
    processor.removeListener (&host);
    EXPECT_TRUE (host.changes.contains (processor.apvts->getParameter (ParameterIds::mainPower)->getParameterIndex()));
    EXPECT_EQ (editor->vorsk2PowerButton.getToggleState(), ! editor->powerButton.getToggleState());
    EXPECT_EQ (editor->iconPowerButton.getToggleState(), editor->powerButton.getToggleState());
}

// Opened with the power on, the round logo starts off although the switch is on; a click brings it
// to the switch's state and there it stays.
INSTANTIATE_TEST_SUITE_P (Power, EditorLogos,
                          ::testing::Values (LogoCase { "Running", 0.0f, true, false },
                                             LogoCase { "PoweredDown", 1.0f, false, true }),
                          [] (const auto& testCase) { return std::string (testCase.param.name); });
