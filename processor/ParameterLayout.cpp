#include "processor/DazazizidAudioProcessor.h"

namespace
{
struct KnobDefinition
{
    const char* id;
    const char* name;
    const char* label;
    float start, end, interval, skew, defaultValue;
};

// Order matters: it is the parameter index that hosts store automation against.
constexpr KnobDefinition knobDefinitions[] {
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

juce::AudioProcessorValueTreeState::ParameterLayout DazazizidAudioProcessor::createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    for (const auto& knob : knobDefinitions)
        layout.add (std::make_unique<juce::AudioParameterFloat> (
            juce::ParameterID { knob.id, 0 },
            knob.name,
            juce::NormalisableRange<float> { knob.start, knob.end, knob.interval, knob.skew },
            knob.defaultValue,
            juce::AudioParameterFloatAttributes().withLabel (knob.label)));

    layout.add (std::make_unique<juce::AudioParameterBool> (
        juce::ParameterID { "H1H2 power", 0 }, "H1H2 Power", false,
        juce::AudioParameterBoolAttributes().withLabel ("H1H2 Power")));

    layout.add (std::make_unique<juce::AudioParameterBool> (
        juce::ParameterID { "poweR power", 0 }, "Main Power", false,
        juce::AudioParameterBoolAttributes().withLabel ("poweR Power")));

    layout.add (std::make_unique<juce::AudioParameterChoice> (
        juce::ParameterID { "os", 0 }, "OverSampling", oversamplingChoices, 0,
        juce::AudioParameterChoiceAttributes().withLabel ("Oversampling Factor")));

    return layout;
}
