#pragma once

#include "RenderOptions.h"

/** One run of the render tool: load the plug-in, set it up, render, write, summarise.
    Needs JUCE's GUI layer initialised on the calling thread, which becomes the message thread. */
class RenderCommand
{
public:
    explicit RenderCommand (const RenderOptions& options);

    /** Prints the summary on stdout; on failure returns the reason, in one line, for stderr. */
    juce::Result run();

    /** Whether the last run failed on the command line's settings (an unknown parameter, a bad value). */
    bool failedOnSettings() const { return settingFailed; }

private:
    juce::Result listParameters();

    const RenderOptions& options;
    bool settingFailed = false;
};
