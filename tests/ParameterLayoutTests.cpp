/*
 * Pins down what a host and saved projects see of the processor: the parameter list in host order
 * with ranges and defaults, the bytes of an old saved state, range snapping and skew, the fixed
 * AudioProcessor answers and the bus layouts it accepts. Each test builds its own
 * DazazizidAudioProcessor and reads it back through getParameters() or its apvts member. The two
 * tables in the anonymous namespace hold the expected values, so changing an id, range, default or
 * parameter order means changing a table in the same step.
 */
#include "processor/DazazizidAudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
/** What a host sees of each parameter, in the order in which it indexes them: the value at
    either end of its automation range and the value it resets to. */
struct HostView
{
    const char* id;
    // These are real units as convertFrom0to1 returns them, not normalised values; defaultValue is
    // checked both through getDefaultValue and through the raw value the parameter state holds.
    float atZero, atOne, defaultValue;
};

// Row i must describe getParameters()[i], because the first test walks both in step; the last
// three rows run 0 to 1 and 0 to 3.
const HostView hostViews[] {
    { "knob1", 0.0f, 100.0f, 100.0f },  { "knob2", -48.0f, 24.0f, 0.0f },  { "knob3", 20.0f, 80.0f, 20.0f },
    { "knob4", 1.0f, 2.0f, 1.0f },      { "knob5", -10.0f, 36.0f, -10.0f }, { "knob6", 0.0f, 10.0f, 0.0f },
    { "knob7", -100.0f, 0.0f, 0.0f },   { "knob8", -20.0f, 20.0f, -20.0f }, { "knob9", 1.0f, 2.5f, 1.0f },
    { "knob10", 1.0f, 3.6f, 1.0f },     { "knob11", 1.0f, 3.6f, 2.3f },
    { "H1H2 power", 0.0f, 1.0f, 0.0f }, { "poweR power", 0.0f, 1.0f, 0.0f }, { "os", 0.0f, 3.0f, 0.0f },
};

/** The settings in tests/fixtures/state-1.4.0.bin, saved once by version 1.4.0 with every
    parameter away from its default. Projects and preset files keep such bytes for good, so the
    file must never be rewritten: every later version has to read it back to these values. */
const std::pair<const char*, float> savedByFirstRelease[] {
    { "knob1", 62.5f }, { "knob2", -7.5f }, { "knob3", 47.25f }, { "knob4", 1.625f },
    { "knob5", 14.5f }, { "knob6", 6.75f }, { "knob7", -18.5f }, { "knob8", 5.25f },
    { "knob9", 1.875f }, { "knob10", 2.75f }, { "knob11", 1.5f },
    { "H1H2 power", 1.0f }, { "poweR power", 1.0f }, { "os", 3.0f },
};
} // namespace

TEST (ParameterLayout, HostsSeeEveryParameterInOrderWithItsRangeAndDefault)
{
    DazazizidAudioProcessor processor;
    const auto& parameters = processor.getParameters();
    // ASSERT rather than EXPECT, so a count mismatch stops the test before the loop indexes past
    // the end of hostViews.
    ASSERT_EQ (parameters.size(), static_cast<int> (std::size (hostViews)));

    for (int index = 0; index < parameters.size(); ++index)
    {
        const auto& expected = hostViews[index];
        // The checks below carry no id of their own, so SCOPED_TRACE tags every failure in this
        // pass with the parameter's id.
        SCOPED_TRACE (expected.id);

        // getParameters() yields plain AudioProcessorParameter pointers; only a
        // RangedAudioParameter exposes the id and the 0-to-1 mapping, so a parameter of any other
        // kind fails here.
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (parameters[index]);
        ASSERT_NE (parameter, nullptr);
        EXPECT_EQ (parameter->getParameterID(), expected.id);
        EXPECT_FLOAT_EQ (parameter->convertFrom0to1 (0.0f), expected.atZero);
        EXPECT_FLOAT_EQ (parameter->convertFrom0to1 (1.0f), expected.atOne);
        // getDefaultValue is normalised, so it is mapped back to real units before comparing; for
        // knob2 a default of 0 sits near 0.482 of its travel, as a later test shows.
        EXPECT_FLOAT_EQ (parameter->convertFrom0to1 (parameter->getDefaultValue()), expected.defaultValue);
        // A freshly built processor must already hold the default in its raw value, before any
        // state is loaded.
        EXPECT_FLOAT_EQ (processor.apvts->getRawParameterValue (expected.id)->load(), expected.defaultValue);
        EXPECT_TRUE (parameter->isAutomatable());
        EXPECT_FALSE (parameter->isMetaParameter());
    }
}

TEST (ParameterLayout, StateSavedByTheFirstReleaseRestoresEverySetting)
{
    juce::MemoryBlock saved;
    // A failed load stops the test at once, instead of going on to restore an empty block and
    // reporting every parameter as wrong.
    ASSERT_TRUE (juce::File (VORSK2_SOURCE_DIR).getChildFile ("tests/fixtures/state-1.4.0.bin").loadFileAsData (saved));

    DazazizidAudioProcessor processor;
    // setStateInformation returns nothing, so success is judged only by the values read back
    // below.
    processor.setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));

    for (const auto& [id, value] : savedByFirstRelease)
    {
        ASSERT_NE (processor.apvts->getParameter (id), nullptr) << id;
        // The tolerance is relative: 1e-5 of the expected value, e.g. 0.000625 for knob1's 62.5.
        // None of the saved values is 0, so no check shrinks to exact equality.
        EXPECT_NEAR (processor.apvts->getRawParameterValue (id)->load(), value, 1.0e-5f * std::abs (value)) << id;
    }

    // Besides parameter values, the restored tree carries the preset name and the modified flag as
    // plain properties, which the preset box reads.
    EXPECT_EQ (processor.apvts->state.getProperty ("Current_Selected_Preset").toString(), "Snare Crack");
    EXPECT_TRUE (static_cast<bool> (processor.apvts->state.getProperty ("Preset_Has_Been_Modified")));
}

TEST (ParameterLayout, RangesSnapAndMapAsHostsSeeThem)
{
    DazazizidAudioProcessor processor;
    auto& state = *processor.apvts;

    // Width's neutral default sits exactly in the middle of its travel.
    EXPECT_EQ (state.getParameter ("knob11")->getValue(), 0.5f);

    // The skewed gains put their middle well above the linear centre.
    EXPECT_NEAR (state.getParameterRange ("knob2").convertFrom0to1 (0.5f), 1.0f, 0.05f);
    // knob7 runs -100 to 0 with its default at 0, so the default normalises to exactly 1 while the
    // skew puts mid-travel near -32.
    EXPECT_NEAR (state.getParameterRange ("knob7").convertFrom0to1 (0.5f), -32.0f, 0.05f);
    // Linear mapping would put 0 in the -48 to 24 range at 48/72 = 0.667; the skew moves it down
    // to about 0.482.
    EXPECT_NEAR (state.getParameter ("knob2")->getDefaultValue(), 0.482f, 0.001f);
    EXPECT_EQ (state.getParameter ("knob7")->getDefaultValue(), 1.0f);

    // Steps of 0.1 dB for the gains, 0.001 Hz for the mud cut.
    EXPECT_FLOAT_EQ (state.getParameterRange ("knob2").snapToLegalValue (-6.04f), -6.0f);
    // knob3 snaps to steps of 0.001, so 33.3334 rounds to 33.333.
    EXPECT_FLOAT_EQ (state.getParameterRange ("knob3").snapToLegalValue (33.3334f), 33.333f);

    auto* os = state.getParameter ("os");
    // os has four steps, 0 to 3, and the text 8x names the top one, normalised 1.
    EXPECT_EQ (os->getValueForText ("8x"), 1.0f);
    os->setValueNotifyingHost (os->getValueForText ("8x"));
    EXPECT_EQ (state.getRawParameterValue ("os")->load(), 3.0f);
    // 0.4 of the way along 0 to 3 is 1.2, which snaps to step 1; its text is 2x, as the last check
    // shows.
    os->setValueNotifyingHost (0.4f);
    EXPECT_EQ (state.getRawParameterValue ("os")->load(), 1.0f);
    EXPECT_EQ (os->getText (os->getValue(), 16), "2x");
}

TEST (AudioProcessorShell, FixedAnswers)
{
    DazazizidAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Vorsk2");
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getBypassParameter(), nullptr);
    EXPECT_FALSE (processor.supportsDoublePrecisionProcessing());

    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    // A program number out of range and a rename are both taken without effect: the current
    // program stays 0 and its name stays empty.
    processor.setCurrentProgram (3);
    processor.changeProgramName (0, "Renamed");
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), juce::String());

    EXPECT_EQ (processor.getBusCount (true), 1);
    EXPECT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getMainBusNumInputChannels(), 2);
    EXPECT_EQ (processor.getMainBusNumOutputChannels(), 2);

    // A new processor starts with every meter value at zero.
    for (auto& value : processor.meterValues)
        EXPECT_EQ (value.load(), 0.0f);
}

TEST (AudioProcessorShell, AcceptsOnlyMatchingMonoOrStereo)
{
    using Set = juce::AudioChannelSet;
    // Each case pairs one input set with one output set and the answer expected for that pair.
    struct Case { Set in; Set out; bool accepted; };
    const Case cases[] {
        { Set::mono(), Set::mono(), true },
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::stereo(), false },
        { Set::stereo(), Set::mono(), false },
        { Set::disabled(), Set::stereo(), false },
        { Set::stereo(), Set::disabled(), false },
        { Set::create5point1(), Set::create5point1(), false },
        { Set::createLCR(), Set::stereo(), false },
    };

    DazazizidAudioProcessor processor;

    // Only the same mono or stereo set on both sides passes; a mismatch, a disabled bus, 5.1 or
    // LCR must be refused.
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (processor.isBusesLayoutSupported (layout), c.accepted)
            << c.in.getDescription() << " -> " << c.out.getDescription();
    }

    // A layout with an input bus but no output bus at all is refused too.
    juce::AudioProcessor::BusesLayout noOutput;
    noOutput.inputBuses.add (Set::stereo());
    EXPECT_FALSE (processor.isBusesLayoutSupported (noOutput));
}
