/*
 * Helpers shared by the processor tests. ProcessorHarness owns a processor and drives it like a
 * host: set parameters in their real units, optionally prepare, then process a buffer in place in
 * host-sized slices. The free functions build a repeatable test signal, a delayed copy to compare
 * against latency, a finiteness check and the largest sample difference between two buffers.
 */
#pragma once

#include "processor/DazazizidAudioProcessor.h"
#include "processor/ParameterIds.h"

#include <cmath>
#include <functional>
#include <vector>

/** Drives a processor the way a host does, one block at a time. */
struct ProcessorHarness
{
    /* Only a count of 1 changes the layout, to mono in and mono out. Any other count keeps the
       processor's default layout. */
    explicit ProcessorHarness (int numChannels = 2)
    {
        if (numChannels == 1)
        {
            juce::AudioProcessor::BusesLayout mono;
            mono.inputBuses.add (juce::AudioChannelSet::mono());
            mono.outputBuses.add (juce::AudioChannelSet::mono());
            processor.setBusesLayout (mono);
        }
    }

    /* Takes the value in the parameter's own units, such as -6 for a gain in dB or 3 for the
       oversampling choice, and maps it through the parameter's range to the normalised value that
       the host path expects. */
    void set (const juce::String& id, float value)
    {
        auto* parameter = processor.apvts->getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    void prepare (double sampleRate, int blockSize)
    {
        /* The rate and block size are stored before prepareToPlay, in the same order a host uses. */
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
    }

    /** Processes the whole buffer in place in blocks of the given sizes, repeating the last size;
        as the host's bypass does, when asked. */
    void process (juce::AudioBuffer<float>& audio, const std::vector<int>& blockSizes, bool bypassed = false)
    {
        juce::MidiBuffer midi;
        size_t next = 0;

        for (int start = 0; start < audio.getNumSamples();)
        {
            /* The index stops at the last entry, so {512, 100, 7} gives 512, 100, 7, 7, and so on.
               Each size is clipped to what remains, and the list needs at least one entry. A zero
               entry processes an empty block and moves on to the next size without advancing
               start. */
            const auto size = juce::jmin (blockSizes[juce::jmin (next, blockSizes.size() - 1)], audio.getNumSamples() - start);
            ++next;
            /* This buffer refers to the caller's channel memory from start onward, so processing
               writes straight back into audio. */
            juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), audio.getNumChannels(), start, size);

            if (bypassed)
                processor.processBlockBypassed (block, midi);
            else
                processor.processBlock (block, midi);

            start += size;
        }
    }

    DazazizidAudioProcessor processor;
};

/** A repeatable test signal: a low sine, a high sine and noise, different on each channel. */
inline juce::AudioBuffer<float> makeTestSignal (int numChannels, int numSamples, double sampleRate, float level = 0.5f)
{
    /* The fixed seed makes runs repeatable. One generator runs across all channels, so each
       channel gets different noise. The low tone is 70 Hz plus 13 Hz per channel (70 and 83 Hz for
       stereo), the high tone is 3100 Hz, and the weights add up to 1, so the peak never exceeds
       level. */
    juce::AudioBuffer<float> audio (numChannels, numSamples);
    juce::Random random (1234);

    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < numSamples; ++i)
        {
            const auto t = i / sampleRate;
            const auto low = std::sin (2.0 * juce::MathConstants<double>::pi * (70.0 + 13.0 * channel) * t);
            const auto high = std::sin (2.0 * juce::MathConstants<double>::pi * 3100.0 * t);
            const auto noise = random.nextFloat() * 2.0f - 1.0f;
            audio.setSample (channel, i, level * static_cast<float> (0.6 * low + 0.25 * high + 0.15 * noise));
        }

    return audio;
}

/** The input as it was `delay` samples earlier, silence before it began. */
inline juce::AudioBuffer<float> delayedBy (const juce::AudioBuffer<float>& input, int delay)
{
    /* Needs 0 <= delay <= the number of samples. For example, with delay 3 on 10 samples, output
       samples 3 to 9 are input samples 0 to 6, and output samples 0 to 2 stay silent. */
    juce::AudioBuffer<float> output (input.getNumChannels(), input.getNumSamples());
    output.clear();

    for (int channel = 0; channel < input.getNumChannels(); ++channel)
        output.copyFrom (channel, delay, input, channel, 0, input.getNumSamples() - delay);

    return output;
}

/* Any NaN or infinity on any channel fails the check. */
inline bool allFinite (const juce::AudioBuffer<float>& audio)
{
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            if (! std::isfinite (audio.getSample (channel, i)))
                return false;

    return true;
}

/* The channel and sample counts come from a, so b needs at least as many. startSample lets a
   caller skip a settling stretch at the start. */
inline float maxDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int startSample = 0)
{
    float worst = 0.0f;

    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        for (int i = startSample; i < a.getNumSamples(); ++i)
            worst = juce::jmax (worst, std::abs (a.getSample (channel, i) - b.getSample (channel, i)));

    return worst;
}
