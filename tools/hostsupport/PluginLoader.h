#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** Loads the plug-in from a VST3 bundle through JUCE's own VST3 hosting, as a DAW would. */
class PluginLoader
{
public:
    struct Loaded
    {
        juce::PluginDescription description;
        std::unique_ptr<juce::AudioPluginInstance> instance;
    };

    /** Reads what the bundle's factory says about its one plug-in, without keeping an instance. */
    static juce::Result describe (const juce::File& bundle, juce::PluginDescription& description);

    /** Describes the bundle and creates an instance. Must run on the message thread. */
    static juce::Result load (const juce::File& bundle, double sampleRate, int blockSize, Loaded& result);

    /** Prepares a hosted instance so that its getLatencySamples() holds the latency the plug-in
        reports for its current settings. JUCE 7.0.5's VST3 hosting reads the latency before it
        activates the plug-in, which is when the plug-in prepares and works its latency out, and
        the plug-in's later notice does not reach it: so this prepares twice. */
    static void prepare (juce::AudioPluginInstance& instance, double sampleRate, int blockSize);
};
