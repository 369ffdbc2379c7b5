#include "processor/DazazizidAudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
struct ExpectedFloat
{
    const char* id;
    const char* name;
    const char* label;
    float start, end, interval, skew, defaultValue;
};

const ExpectedFloat expectedFloats[] {
    { "knob1", "Wet/Dry", "Knob1", 0.0f, 100.0f, 0.0001f, 1.0f, 100.0f },
    { "knob2", "Input Gain", "Knob2", -48.0f, 24.0f, 0.1f, 1.8f, 0.0f },
    { "knob3", "Mud Cut", "Knob3", 20.0f, 80.0f, 0.001f, 1.0f, 20.0f },
    { "knob4", "Heat", "Knob4", 1.0f, 2.0f, 0.0001f, 1.0f, 1.0f },
    { "knob5", "Pop", "Knob5", -10.0f, 36.0f, 0.0001f, 1.0f, -10.0f },
    { "knob6", "Crush", "Knob6", 0.0f, 10.0f, 0.0001f, 1.0f, 0.0f },
    { "knob7", "Output Gain", "Knob7", -100.0f, 0.0f, 0.1f, 1.8f, 0.0f },
    { "knob8", "Boom", "Knob8", -20.0f, 20.0f, 0.0001f, 1.0f, -20.0f },
    { "knob9", "Thump", "Knob9", 1.0f, 2.5f, 0.0001f, 1.0f, 1.0f },
    { "knob10", "Airz", "Knob10", 1.0f, 3.6f, 0.0001f, 1.0f, 1.0f },
    { "knob11", "Width", "Knob11", 1.0f, 3.6f, 0.0001f, 1.0f, 2.3f },
};
} // namespace

TEST (ParameterLayout, FourteenParametersInHostOrder)
{
    DazazizidAudioProcessor processor;
    const auto& parameters = processor.getParameters();
    ASSERT_EQ (parameters.size(), 14);

    for (int i = 0; i < 11; ++i)
    {
        const auto& expected = expectedFloats[i];
        SCOPED_TRACE (expected.id);
        auto* parameter = dynamic_cast<juce::AudioParameterFloat*> (parameters[i]);
        ASSERT_NE (parameter, nullptr);
        EXPECT_EQ (parameter->getParameterID(), expected.id);
        EXPECT_EQ (parameter->getName (100), expected.name);
        EXPECT_EQ (parameter->getLabel(), expected.label);
        EXPECT_EQ (parameter->range.start, expected.start);
        EXPECT_EQ (parameter->range.end, expected.end);
        EXPECT_EQ (parameter->range.interval, expected.interval);
        EXPECT_EQ (parameter->range.skew, expected.skew);
        EXPECT_FALSE (parameter->range.symmetricSkew);
        EXPECT_EQ (parameter->get(), expected.defaultValue);
        EXPECT_FLOAT_EQ (parameter->convertFrom0to1 (static_cast<juce::AudioProcessorParameter*> (parameter)->getDefaultValue()), expected.defaultValue);
        EXPECT_TRUE (parameter->isAutomatable());
        EXPECT_FALSE (parameter->isMetaParameter());
        EXPECT_EQ (parameter->getVersionHint(), 0);
    }

    struct ExpectedSwitch { int index; const char* id; const char* name; const char* label; };
    for (const auto& expected : { ExpectedSwitch { 11, "H1H2 power", "H1H2 Power", "H1H2 Power" },
                                  ExpectedSwitch { 12, "poweR power", "Main Power", "poweR Power" } })
    {
        auto* parameter = dynamic_cast<juce::AudioParameterBool*> (parameters[expected.index]);
        ASSERT_NE (parameter, nullptr) << expected.id;
        EXPECT_EQ (parameter->getParameterID(), expected.id);
        EXPECT_EQ (parameter->getName (100), expected.name);
        EXPECT_EQ (parameter->getLabel(), expected.label);
        EXPECT_FALSE (parameter->get());
    }

    auto* os = dynamic_cast<juce::AudioParameterChoice*> (parameters[13]);
    ASSERT_NE (os, nullptr);
    EXPECT_EQ (os->getParameterID(), "os");
    EXPECT_EQ (os->getName (100), "OverSampling");
    EXPECT_EQ (os->getLabel(), "Oversampling Factor");
    EXPECT_EQ (os->choices, juce::StringArray ({ "off", "2x", "4x", "8x" }));
    EXPECT_EQ (os->getIndex(), 0);
}

TEST (ParameterLayout, RangesSnapAndMapAsHostsSeeThem)
{
    DazazizidAudioProcessor processor;
    auto& state = *processor.apvts;

    // Width's neutral default sits exactly in the middle of its travel.
    EXPECT_EQ (state.getParameter ("knob11")->getValue(), 0.5f);

    // The skewed gains put their middle well above the linear centre.
    EXPECT_NEAR (state.getParameterRange ("knob2").convertFrom0to1 (0.5f), 1.0f, 0.05f);
    EXPECT_NEAR (state.getParameterRange ("knob7").convertFrom0to1 (0.5f), -32.0f, 0.05f);
    EXPECT_NEAR (state.getParameter ("knob2")->getDefaultValue(), 0.482f, 0.001f);
    EXPECT_EQ (state.getParameter ("knob7")->getDefaultValue(), 1.0f);

    // Steps of 0.1 dB for the gains, 0.001 Hz for the mud cut.
    EXPECT_FLOAT_EQ (state.getParameterRange ("knob2").snapToLegalValue (-6.04f), -6.0f);
    EXPECT_FLOAT_EQ (state.getParameterRange ("knob3").snapToLegalValue (33.3334f), 33.333f);

    auto* os = state.getParameter ("os");
    EXPECT_EQ (os->getValueForText ("8x"), 1.0f);
    os->setValueNotifyingHost (os->getValueForText ("8x"));
    EXPECT_EQ (state.getRawParameterValue ("os")->load(), 3.0f);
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

    for (auto& value : processor.meterValues)
        EXPECT_EQ (value.load(), 0.0f);
}

TEST (AudioProcessorShell, AcceptsOnlyMatchingMonoOrStereo)
{
    using Set = juce::AudioChannelSet;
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

    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (processor.isBusesLayoutSupported (layout), c.accepted)
            << c.in.getDescription() << " -> " << c.out.getDescription();
    }

    juce::AudioProcessor::BusesLayout noOutput;
    noOutput.inputBuses.add (Set::stereo());
    EXPECT_FALSE (processor.isBusesLayoutSupported (noOutput));
}
