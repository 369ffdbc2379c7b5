/*
 * Runs the FET compressor on one heap-held FetState. prepare sets the rate and the smoothers'
 * coefficients, and the setters write targets and time coefficients. processStereo takes each pair
 * through input gain, detection, a threshold-and-ratio gain computer, a one-pole envelope,
 * optional saturation, the reduction and output gain. Nothing here retargets the threshold
 * smoother, so the threshold stays at its initial -12 dB and the input gain decides how far the
 * signal goes over it.
 */
#include "Fet.h"

#include <algorithm>
#include <cmath>

namespace QRCompEngine::Compressor
{

template <typename SampleType>
Fet<SampleType>::Fet()
    : state (std::make_unique<FetState>())
{
}

template <typename SampleType>
Fet<SampleType>::~Fet() = default;

template <typename SampleType>
void Fet<SampleType>::reset()
{
    // The defaults carry 44.1 kHz coefficients, so prepare at the kept rate re-derives the
    // smoothers'. Attack and release stay at their 0.02 ms and 400 ms defaults for 44.1 kHz until
    // they are set again.
    const auto sampleRate = state->sampleRate;
    *state = FetState {};
    prepare (sampleRate);
}

template <typename SampleType>
void Fet<SampleType>::prepare (float sampleRate)
{
    auto& s = *state;
    s.sampleRate = sampleRate;

    const auto gainCoefficient = timeCoefficient (20.0f, sampleRate);
    s.inputGainSmoother.coefficient = gainCoefficient;
    s.outputGainSmoother.coefficient = gainCoefficient;
    s.sidechainGainSmoother.coefficient = gainCoefficient;

    const auto curveCoefficient = timeCoefficient (30.0f, sampleRate);
    s.ratioSmoother.coefficient = curveCoefficient;
    s.thresholdSmoother.coefficient = curveCoefficient;

    // The envelope and smoother values run on across preparations, as do attack and release.
}

template <typename SampleType>
void Fet<SampleType>::processStereo (SampleType& left, SampleType& right, SampleType sidechain)
{
    auto& s = *state;

    if (s.sidechainEnabled)
        sidechain *= s.sidechainGainSmoother.step();

    const auto inputGain = s.inputGainSmoother.step();
    left *= inputGain;
    right *= inputGain;

    const auto average = (std::abs (left) + std::abs (right)) * 0.5f;
    const auto detector = s.sidechainEnabled ? std::abs (sidechain) : average;
    const auto level = levelToDecibels (detector, s.levelFloorDb);

    const auto threshold = s.thresholdSmoother.step();
    const auto ratio = s.ratioSmoother.step();
    // For example, a level of -6 dB against the -12 dB threshold at ratio 4 gives 6 × 0.75 = 4.5
    // dB of reduction. Anything below the threshold gives a target of 0.
    const auto target = std::max (0.0f, (level - threshold) * (1.0f - 1.0f / ratio));

    if (target != s.envelope)
        s.envelope += (target - s.envelope) * (target > s.envelope ? s.attackCoefficient : s.releaseCoefficient);

    s.gainReductionDb = -s.envelope;

    if (s.saturation > 0.0f && average > 1.0e-10f)
    {
        // Soft clip scaled to the pair's own average (unit slope at zero), faded in by the
        // gain reduction: full strength from 12 dB of reduction at saturation 1.
        const auto drive = s.saturation * std::min (1.0f, s.envelope / 12.0f);
        // At saturation 1 and 6 dB of reduction: drive is 0.5, blend is √0.5 ≈ 0.71, and knee is
        // tanh(0.0177) ≈ 0.0177. The curve therefore bends only far above the pair's average.
        const auto blend = std::sqrt (std::max (0.0f, drive));
        const auto knee = std::tanh (drive * blend / 20.0f);

        if (std::abs (knee) > 1.0e-10f)
        {
            const auto dryLeft = left;
            const auto dryRight = right;
            // (a/k)·tanh(x·k/a) has slope 1 at zero and limits at ±a/k, so quiet samples pass
            // almost unchanged whatever the blend.
            left = dryLeft * (1.0f - blend) + blend * (average / knee) * std::tanh (dryLeft * knee / average);
            right = dryRight * (1.0f - blend) + blend * (average / knee) * std::tanh (dryRight * knee / average);
        }
    }

    // 4.5 dB of reduction gives 10^(-0.225) ≈ 0.596.
    const auto reduction = std::pow (10.0f, -s.envelope / 20.0f);
    left *= reduction;
    right *= reduction;

    const auto outputGain = s.outputGainSmoother.step();
    left *= outputGain;
    right *= outputGain;
}

template <typename SampleType>
void Fet<SampleType>::setSidechainEnabled (bool enabled)
{
    state->sidechainEnabled = enabled;
}

template <typename SampleType>
void Fet<SampleType>::setAttack (float milliseconds)
{
    state->attackCoefficient = timeCoefficient (milliseconds, state->sampleRate);
}

template <typename SampleType>
void Fet<SampleType>::setRelease (float milliseconds)
{
    state->releaseCoefficient = timeCoefficient (milliseconds, state->sampleRate);
}

template <typename SampleType>
void Fet<SampleType>::setRatio (float newRatio)
{
    state->ratio = newRatio;
    state->ratioSmoother.target = newRatio;
}

template <typename SampleType>
void Fet<SampleType>::setSaturation (float amount)
{
    state->saturation = amount;
}

template <typename SampleType>
void Fet<SampleType>::setInputGain (float linearGain)
{
    // One gain feeds both smoothers, so an enabled sidechain is raised with the input and keeps
    // its place against the fixed threshold.
    state->inputGainSmoother.target = linearGain;
    state->sidechainGainSmoother.target = linearGain;
}

template class Fet<float>;

} // namespace QRCompEngine::Compressor
