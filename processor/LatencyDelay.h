#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** Delays audio by whole samples: the paths that leave the chain out (the power switch, the
    host's bypass) come out as late as the reported latency, so a latency-compensating host keeps
    the track in time whichever path runs.

    Fed with every block's input, also while the chain runs, so a switch to the delayed path
    mid-stream continues the audio instead of playing stale samples. Allocates only in prepare. */
class LatencyDelay
{
public:
    /** Readies the line to delay numChannels channels by delaySamples, from silence. */
    void prepare (int numChannels, int delaySamples);

    /** Records the block's input without changing it. */
    void push (const juce::AudioBuffer<float>& buffer) noexcept;

    /** Replaces the block with its input as it was the delay earlier. Channels beyond the
        prepared ones, or any block before preparation, pass unchanged. */
    void process (juce::AudioBuffer<float>& buffer) noexcept;

private:
    /** Writes the input into the ring and, given an output, reads the delayed samples into it. */
    void run (const float* const* input, float* const* output, int numChannels, int numSamples) noexcept;

    juce::AudioBuffer<float> history;
    int mask = 0;
    int writePosition = 0;
    int delay = 0;
};
