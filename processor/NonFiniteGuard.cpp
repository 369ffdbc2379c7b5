#include "processor/NonFiniteGuard.h"

#include <cmath>
#include <cstdint>
#include <cstring>

void NonFiniteGuard::replaceNonFiniteSamples (juce::AudioBuffer<float>& buffer) noexcept
{
    // NaN and infinity, from the host's audio or a broken gain, would otherwise reach the
    // ladder's lookup table as an index. The scan looks at exponent bits only, so it
    // vectorises and costs next to nothing per block.
    constexpr std::uint32_t exponentBits = 0x7f800000u;

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        auto* samples = buffer.getWritePointer (channel);
        std::uint32_t largestExponent = 0;

        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            std::uint32_t bits;
            std::memcpy (&bits, samples + i, sizeof (bits));
            largestExponent = juce::jmax (largestExponent, bits & exponentBits);
        }

        if (largestExponent == exponentBits)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                if (! std::isfinite (samples[i]))
                    samples[i] = 0.0f;
    }
}

bool NonFiniteGuard::lastSamplesAreFinite (const juce::AudioBuffer<float>& buffer) noexcept
{
    const auto last = buffer.getNumSamples() - 1;

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        if (! std::isfinite (buffer.getSample (channel, last)))
            return false;

    return true;
}
