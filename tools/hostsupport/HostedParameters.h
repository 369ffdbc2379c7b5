#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The plug-in's parameters as a host sees them, addressed by the plug-in's own ids.

    Through VST3 a host sees each parameter's name and a numeric id, not the id string the
    plug-in uses, so the ids map to the indices of the plug-in's layout, which hosts see in the
    same order. The names are checked against that order, so a changed layout shows up as an
    error instead of silently setting the wrong parameter. */
class HostedParameters
{
public:
    explicit HostedParameters (juce::AudioProcessor& hostedPlugin);

    /** The plug-in's parameter ids, in layout order. */
    static const juce::StringArray& ids();

    /** The names hosts show for those ids, in the same order. */
    static const juce::StringArray& names();

    /** Fails unless the plug-in shows the expected names at the expected indices. */
    juce::Result checkLayout() const;

    /** The parameter with this id or host-visible name, or nullptr. */
    juce::AudioProcessorParameter* find (const juce::String& idOrName) const;

    /** Sets a parameter from a value in its own units: a number within its range, a choice's
        text or index ("4x" or "2"), or a switch's on/off, true/false, 1/0. */
    juce::Result set (const juce::String& idOrName, const juce::String& value);

    /** The parameter's current value as the plug-in writes it. */
    juce::String currentText (const juce::String& idOrName) const;

    /** "knob2 (Input Gain)" for the id or the name, for messages. */
    static juce::String describe (const juce::String& idOrName);

    /** Converts a value in the parameter's own units to its normalised value, or explains why not. */
    static juce::Result normalisedValueFor (const juce::AudioProcessorParameter&, const juce::String& value, float& normalised);

private:
    juce::AudioProcessor& plugin;
};
