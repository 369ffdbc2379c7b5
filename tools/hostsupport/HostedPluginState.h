#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Moves the plug-in's own state bytes (the whole content of a preset file) into a hosted instance.

    JUCE's VST3 hosting saves and restores a document of its own that carries the plug-in's
    component and controller states; the plug-in's bytes are its component state. */
class HostedPluginState
{
public:
    /** Reads a preset file, failing when it cannot be read or does not hold a complete state tree. */
    static juce::Result readPresetFile (const juce::File& presetFile, juce::MemoryBlock& stateBytes);

    /** Restores the bytes into the plug-in the way a host restores a project. */
    static void apply (juce::AudioPluginInstance& hostedPlugin, const juce::MemoryBlock& stateBytes);
};
