#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** Keeps NaN and infinity out of the chain: scrubs them from a block on the way in, and tells
    from a block's last samples whether one got through into the recursive states anyway. */
class NonFiniteGuard
{
public:
    /** Replaces every non-finite sample with silence; costs next to nothing on clean audio. */
    static void replaceNonFiniteSamples (juce::AudioBuffer<float>& buffer) noexcept;

    /** True when the last sample of every channel is finite. Non-finite values left in a
        recursive state always reach the block's last samples, so looking there is enough. */
    static bool lastSamplesAreFinite (const juce::AudioBuffer<float>& buffer) noexcept;
};
