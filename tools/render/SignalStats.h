#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

/** Peak and RMS level per channel of a signal seen block by block, and how many of its samples
    were not finite numbers or lay beyond full scale. */
class SignalStats
{
public:
    explicit SignalStats (int numChannels);

    void add (const juce::AudioBuffer<float>& buffer, int startSample, int numSamples);

    int getNumChannels() const { return (int) channels.size(); }
    float getPeak (int channel) const;
    float getRms (int channel) const;
    float getHighestPeak() const;
    juce::int64 getNumSamples() const { return numSamples; }
    juce::int64 getNumNonFinite() const { return numNonFinite; }
    juce::int64 getNumBeyondFullScale() const { return numBeyondFullScale; }

    /** "-3.1" or "-inf", in dBFS. */
    static juce::String toDecibelText (float gain);

private:
    struct Channel
    {
        float peak = 0.0f;
        double sumOfSquares = 0.0;
    };

    std::vector<Channel> channels;
    juce::int64 numSamples = 0;
    juce::int64 numNonFinite = 0;
    juce::int64 numBeyondFullScale = 0;
};
