#pragma once

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

/** What one run of the render tool was asked to do, read from its command line. */
struct RenderOptions
{
    juce::File plugin;
    juce::File input;  // none: render the built-in demo signal
    juce::File output;
    juce::File preset; // none: the plug-in's defaults
    std::vector<std::pair<juce::String, juce::String>> settings; // id (or name) and value, in command-line order
    int blockSize = 512;
    bool floatOutput = false;
    bool listParameters = false;
    bool showHelp = false;

    bool usesDemoSignal() const { return input == juce::File(); }

    /** Reads the arguments (without the program name); fails with a one-line reason. */
    static juce::Result parse (const juce::StringArray& arguments, const juce::File& defaultPlugin, RenderOptions& options);

    static juce::String usage (const juce::File& defaultPlugin);
};
