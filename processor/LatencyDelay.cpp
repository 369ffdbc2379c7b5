#include "processor/LatencyDelay.h"

void LatencyDelay::prepare (int numChannels, int delaySamples)
{
    delay = juce::jmax (0, delaySamples);

    // A power-of-two ring holding the delay and the sample being written.
    const auto size = juce::nextPowerOfTwo (delay + 1);
    history.setSize (juce::jmax (1, numChannels), size, false, false, true);
    history.clear();
    mask = size - 1;
    writePosition = 0;
}

void LatencyDelay::push (const juce::AudioBuffer<float>& buffer) noexcept
{
    run (buffer.getArrayOfReadPointers(), nullptr, buffer.getNumChannels(), buffer.getNumSamples());
}

void LatencyDelay::process (juce::AudioBuffer<float>& buffer) noexcept
{
    run (buffer.getArrayOfReadPointers(), buffer.getArrayOfWritePointers(), buffer.getNumChannels(), buffer.getNumSamples());
}

void LatencyDelay::run (const float* const* input, float* const* output, int numChannels, int numSamples) noexcept
{
    // Without a delay the input is its own output.
    if (delay == 0 || history.getNumSamples() == 0 || numSamples <= 0)
        return;

    // A block that is only recorded is read back no further than the delay.
    const auto skipped = output == nullptr ? juce::jmax (0, numSamples - delay) : 0;

    for (int channel = 0; channel < juce::jmin (numChannels, history.getNumChannels()); ++channel)
    {
        auto* ring = history.getWritePointer (channel);
        const auto* in = input[channel];
        auto* out = output != nullptr ? output[channel] : nullptr;
        auto position = (writePosition + skipped) & mask;

        for (int i = skipped; i < numSamples; ++i)
        {
            ring[position] = in[i];

            if (out != nullptr)
                out[i] = ring[(position - delay) & mask];

            position = (position + 1) & mask;
        }
    }

    writePosition = (writePosition + numSamples) & mask;
}
