/*
 * Builds the parameter layout: eleven float knobs from a constant table, then the two switches and
 * the oversampling choice, all with ID version 0. A compile-time check ties the table's rows to
 * ParameterIds::knobs. Because the knobs are added first, their indices always come ahead of the
 * other three.
 */
#include "processor/DazazizidAudioProcessor.h"
#include "processor/ParameterIds.h"

#include <iterator>

namespace
{
// The arguments of one AudioParameterFloat, with its range and default in the knob's own units.
struct KnobDefinition
{
    const char* id;
    const char* name;
    const char* label;
    float start, end, interval, skew, defaultValue;
};

// Order matters: it is the parameter index that hosts store automation against.
constexpr KnobDefinition knobDefinitions[] {
    { ParameterIds::wetDry, "Wet/Dry", "Knob1", 0.0f, 100.0f, 0.0001f, 1.0f, 100.0f },
    { ParameterIds::inputGain, "Input Gain", "Knob2", -48.0f, 24.0f, 0.1f, 1.8f, 0.0f },
    { ParameterIds::mudCut, "Mud Cut", "Knob3", 20.0f, 80.0f, 0.001f, 1.0f, 20.0f },
    { ParameterIds::heat, "Heat", "Knob4", 1.0f, 2.0f, 0.0001f, 1.0f, 1.0f },
    { ParameterIds::pop, "Pop", "Knob5", -10.0f, 36.0f, 0.0001f, 1.0f, -10.0f },
    { ParameterIds::crush, "Crush", "Knob6", 0.0f, 10.0f, 0.0001f, 1.0f, 0.0f },
    { ParameterIds::outputGain, "Output Gain", "Knob7", -100.0f, 0.0f, 0.1f, 1.8f, 0.0f },
    { ParameterIds::boom, "Boom", "Knob8", -20.0f, 20.0f, 0.0001f, 1.0f, -20.0f },
    { ParameterIds::thump, "Thump", "Knob9", 1.0f, 2.5f, 0.0001f, 1.0f, 1.0f },
    { ParameterIds::airz, "Airz", "Knob10", 1.0f, 3.6f, 0.0001f, 1.0f, 1.0f },
    { ParameterIds::width, "Width", "Knob11", 1.0f, 3.6f, 0.0001f, 1.0f, 2.3f },
};

// Compares the pointers, not the text, so each row must use the ParameterIds constant itself; a
// row spelled out as its own literal is not guaranteed to pass.
constexpr bool knobsAreInLayoutOrder()
{
    for (size_t i = 0; i < ParameterIds::knobs.size(); ++i)
        if (knobDefinitions[i].id != ParameterIds::knobs[i])
            return false;

    // The loop stops at the knobs' count, so this size check is what rejects extra rows.
    return std::size (knobDefinitions) == ParameterIds::knobs.size();
}

static_assert (knobsAreInLayoutOrder(), "the editor and the tests take the knobs' order from ParameterIds::knobs");
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout DazazizidAudioProcessor::createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    // A skew of 1.8 spends most of the travel near the top. Half-way on Input Gain is -48 + 72 ×
    // 0.5^(1/1.8) ≈ 1.0 dB; on Output Gain it is about -32 dB.
    for (const auto& knob : knobDefinitions)
        layout.add (std::make_unique<juce::AudioParameterFloat> (
            juce::ParameterID { knob.id, 0 },
            knob.name,
            juce::NormalisableRange<float> { knob.start, knob.end, knob.interval, knob.skew },
            knob.defaultValue,
            juce::AudioParameterFloatAttributes().withLabel (knob.label)));

    layout.add (std::make_unique<juce::AudioParameterBool> (
        juce::ParameterID { ParameterIds::h1h2, 0 }, "H1H2 Power", false,
        juce::AudioParameterBoolAttributes().withLabel ("H1H2 Power")));

    layout.add (std::make_unique<juce::AudioParameterBool> (
        juce::ParameterID { ParameterIds::mainPower, 0 }, "Main Power", false,
        juce::AudioParameterBoolAttributes().withLabel ("poweR Power")));

    // Default index 0 is a factor of 2^0 = 1, so nothing is oversampled.
    layout.add (std::make_unique<juce::AudioParameterChoice> (
        juce::ParameterID { ParameterIds::oversampling, 0 }, "OverSampling", oversamplingChoices, 0,
        juce::AudioParameterChoiceAttributes().withLabel ("Oversampling Factor")));

    return layout;
}
