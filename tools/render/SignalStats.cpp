/*
 * Accumulates each channel's peak and sum of squares over blocks fed in order, counting non-finite
 * and over-full-scale samples, and derives RMS and decibel text from those totals.
 */
#include "SignalStats.h"

#include <cmath>

// A negative count leaves no channels to track.
SignalStats::SignalStats (int numChannels) : channels ((size_t) juce::jmax (0, numChannels)) {}

void SignalStats::add (const juce::AudioBuffer<float>& buffer, int startSample, int count)
{
    const auto numChannels = juce::jmin (getNumChannels(), buffer.getNumChannels());

    for (int channel = 0; channel < numChannels; ++channel)
    {
        auto& stats = channels[(size_t) channel];
        const auto* samples = buffer.getReadPointer (channel, startSample);

        for (int i = 0; i < count; ++i)
        {
            const auto sample = samples[i];

            // Non-finite samples are counted but kept out of peak and RMS, yet their frames still
            // count in numSamples.
            if (! std::isfinite (sample))
            {
                ++numNonFinite;
                continue;
            }

            if (std::abs (sample) > 1.0f)
                ++numBeyondFullScale;

            stats.peak = juce::jmax (stats.peak, std::abs (sample));
            stats.sumOfSquares += (double) sample * (double) sample;
        }
    }

    // This counts once per frame, not per channel, so each channel's RMS divides by frames.
    numSamples += count;
}

float SignalStats::getPeak (int channel) const
{
    return channels[(size_t) channel].peak;
}

float SignalStats::getHighestPeak() const
{
    auto highest = 0.0f;

    for (const auto& channel : channels)
        highest = juce::jmax (highest, channel.peak);

    return highest;
}

float SignalStats::getRms (int channel) const
{
    // For example, 100 frames of 0.5 give a sum of 25, and 25/100 = 0.25, whose root is 0.5.
    return numSamples > 0 ? (float) std::sqrt (channels[(size_t) channel].sumOfSquares / (double) numSamples) : 0.0f;
}

juce::String SignalStats::toDecibelText (float gain)
{
    // Gains at or below -200 dB, zero included, print as -inf, and 0.5 prints as -6.0.
    constexpr auto floorDecibels = -200.0f;
    const auto decibels = juce::Decibels::gainToDecibels (gain, floorDecibels);
    return decibels <= floorDecibels ? juce::String ("-inf") : juce::String (decibels, 1);
}
