/*
 * Runs the VCA compressor on one heap-held VcaState. Each pair's detector is the mean magnitude of
 * the pair, or the sidechain's magnitude, and it feeds crest statistics and a smoothed energy. Its
 * dB level against the smoothed threshold and ratio sets a target reduction that a fast envelope
 * follows. With auto release on, a slow envelope is mixed in and the fast release coefficient is
 * rewritten from the crest factor. The reduction and the smoothed make-up gain then scale both
 * samples. Time setters read the stored rate, so prepare must come first.
 */
#include "Vca.h"

#include <algorithm>
#include <cmath>

namespace QRCompEngine::Compressor
{

template <typename SampleType>
Vca<SampleType>::Vca()
    : state (std::make_unique<VcaState>())
{
}

template <typename SampleType>
Vca<SampleType>::~Vca() = default;

template <typename SampleType>
void Vca<SampleType>::reset()
{
    // Every field returns to VcaState's defaults. prepare then re-derives the rate-dependent
    // coefficients and clears the detector filters and crest statistics.
    const auto sampleRate = state->sampleRate;
    *state = VcaState {};
    prepare (sampleRate);
}

template <typename SampleType>
void Vca<SampleType>::prepare (float sampleRate)
{
    auto& s = *state;
    s.sampleRate = sampleRate;

    const auto curveCoefficient = timeCoefficient (30.0f, sampleRate);
    s.ratioSmoother.coefficient = curveCoefficient;
    s.thresholdSmoother.coefficient = curveCoefficient;

    const auto gainCoefficient = timeCoefficient (20.0f, sampleRate);
    s.makeupGainSmoother.coefficient = gainCoefficient;
    s.spareGainSmoother.coefficient = gainCoefficient;

    // This uses the same 99 % rule as timeCoefficient, over 200 ms. At 48 kHz that is 9600 samples
    // and a coefficient of about 0.00048.
    s.averageCoefficient = 1.0f - std::exp (-4.6051702f / (0.2f * sampleRate));

    s.detectorHighPassLeft.clearHistory();
    s.detectorHighPassRight.clearHistory();

    // The crest statistics start afresh; both envelopes and the smoothers carry on.
    s.peakSquared = 0.0f;
    s.meanSquared = 0.0f;
}

template <typename SampleType>
void Vca<SampleType>::processStereo (SampleType& left, SampleType& right, SampleType sidechain)
{
    auto& s = *state;

    const auto detector = s.sidechainEnabled ? std::abs (sidechain)
                                             : (std::abs (left) + std::abs (right)) * 0.5f;

    // Crest statistics: a peak that jumps up at once and a mean, both falling over 200 ms.
    const auto energy = detector * detector;
    // Both values fall with the same coefficient and the peak can also jump up, so peakSquared
    // never drops below meanSquared and the crest factor is 0 dB or more.
    s.peakSquared = std::max (energy, s.peakSquared + (energy - s.peakSquared) * s.averageCoefficient);
    s.meanSquared += (energy - s.meanSquared) * s.averageCoefficient;

    s.levelSmoother.target = detector * detector;
    const auto smoothedEnergy = s.levelSmoother.step();
    // The level is the square root of the smoothed energy; the clamp keeps sqrt's argument
    // non-negative.
    const auto level = levelToDecibels (std::sqrt (std::max (0.0f, smoothedEnergy)), s.levelFloorDb);

    const auto threshold = s.thresholdSmoother.step();
    const auto ratio = s.ratioSmoother.step();
    const auto target = std::max (0.0f, (level - threshold) * (1.0f - 1.0f / ratio));

    if (target != s.envelope)
        s.envelope += (target - s.envelope) * (target > s.envelope ? s.attackCoefficient : s.releaseCoefficient);

    auto applied = s.envelope;

    if (s.autoReleaseEnabled)
    {
        if (target != s.slowEnvelope)
            s.slowEnvelope += (target - s.slowEnvelope) * (target > s.slowEnvelope ? s.slowAttackCoefficient
                                                                                    : s.slowReleaseCoefficient);

        applied = s.slowEnvelope * s.envelopeMix + s.envelope * (1.0f - s.envelopeMix);

        // Longer release for deep reduction, shorter for peaky material; used from the next pair.
        if (s.meanSquared > 0.0f && applied > 0.0f)
        {
            // For example, a peakSquared of 0.25 over a meanSquared of 0.0625 is a crest of 2, or
            // 6.02 dB. With 6 dB applied, the release becomes 6000 / 7.02 ≈ 855 ms. Twenty dB
            // applied at a 0.5 dB crest would give 13 333 ms, which is cut to 2400.
            const auto crestDb = 20.0f * std::log10 (std::max (1.0e-10f, std::sqrt (s.peakSquared / s.meanSquared)));

            // A steady detector, with peak equal to mean, gives 0 dB and leaves the release as it
            // was.
            if (crestDb > 0.0f)
            {
                auto releaseMs = 1000.0f * applied / (crestDb + 1.0f);
                releaseMs = std::min (releaseMs, 2400.0f);
                releaseMs = std::max (releaseMs, 12.0f);
                // This overwrites the setRelease value. The envelope has already stepped for this
                // pair, so it takes effect from the next one.
                s.releaseCoefficient = timeCoefficient (releaseMs, s.sampleRate);
            }
        }
    }

    s.gainReductionDb = -applied;

    const auto reduction = std::pow (10.0f, -applied / 20.0f);
    left *= reduction;
    right *= reduction;

    const auto makeupGain = s.makeupGainSmoother.step();
    left *= makeupGain;
    right *= makeupGain;
}

template <typename SampleType>
void Vca<SampleType>::setSidechainEnabled (bool enabled)
{
    state->sidechainEnabled = enabled;
}

template <typename SampleType>
void Vca<SampleType>::setAttack (float milliseconds)
{
    state->attackCoefficient = timeCoefficient (milliseconds, state->sampleRate);
}

template <typename SampleType>
void Vca<SampleType>::setRelease (float milliseconds)
{
    // With auto release on, the crest rule replaces this whenever both the reduction and the mean
    // energy are above zero.
    state->releaseCoefficient = timeCoefficient (milliseconds, state->sampleRate);
}

template <typename SampleType>
void Vca<SampleType>::setSlowRelease (float milliseconds)
{
    state->slowReleaseCoefficient = timeCoefficient (milliseconds, state->sampleRate);
}

template <typename SampleType>
void Vca<SampleType>::setRatio (float newRatio)
{
    state->ratio = newRatio;
    state->ratioSmoother.target = newRatio;
}

template <typename SampleType>
void Vca<SampleType>::setThreshold (float decibels)
{
    auto& s = *state;
    s.threshold = decibels;
    s.thresholdSmoother.target = decibels;
    // For example, a 6 dB knee around -20 dB gives bounds of -23 and -17.
    s.kneeLow = decibels - s.kneeWidth / 2.0f;
    s.kneeHigh = decibels + s.kneeWidth / 2.0f;
}

template <typename SampleType>
void Vca<SampleType>::setAutoRelease (bool enabled)
{
    state->autoReleaseEnabled = enabled;
}

template <typename SampleType>
void Vca<SampleType>::setMakeupGain (float linearGain)
{
    state->makeupGainSmoother.target = linearGain;
}

template class Vca<float>;

} // namespace QRCompEngine::Compressor
