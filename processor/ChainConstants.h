#pragma once

#include <juce_core/juce_core.h>

/** The signal chain's fixed values, in their units. The knobs' values arrive in ChainSettings. */
namespace ChainConstants
{
/** The filters start from fixed designs at this rate; the width split keeps its design for good. */
inline constexpr double constructionRate = 44100.0;

/** Corner of the width stage's band split at the construction rate; it moves with the host rate. */
inline constexpr float widthSplitHz = 300.0f;

/** Ramp time of the five gain stages. */
inline constexpr double gainRampSeconds = 0.02;

/** Release time of the meters' level followers. */
inline constexpr float meterReleaseSeconds = 0.1f;

/** Heat at this drive is off: the stage is skipped rather than run with a neutral curve. */
inline constexpr float heatOffDrive = 1.0f;

// Thump: a peak that rises in frequency, Q and gain with the knob, and a fixed dip that cuts as
// much as the peak boosts. Both are flat at 1.
inline constexpr float thumpFlat = 1.0f;
inline constexpr float thumpPeakBaseHz = 110.0f;
inline constexpr float thumpPeakHzPerStep = 5.0f;
inline constexpr float thumpPeakBaseQ = 0.5f;
inline constexpr float thumpDipHz = 320.0f;
inline constexpr float thumpDipQ = 0.5f;

inline float thumpPeakHz (float thump) { return thumpPeakBaseHz + thumpPeakHzPerStep * thump; }
inline float thumpPeakQ (float thump) { return thumpPeakBaseQ + thump / 10.0f; }

// Boom: the ladder low-pass of the parallel low path.
inline constexpr float boomCutoffHz = 80.0f;
inline constexpr float boomResonance = 0.4f;

// Airz: a high shelf whose corner, Q and gain rise with the knob.
inline constexpr float airCornerBaseHz = 12000.0f;
inline constexpr float airCornerHzPerStep = 10.0f;
inline constexpr float airShelfBaseQ = 0.3f;
inline constexpr double airCornerLimitOfRate = 0.45;

inline float airShelfQ (float airz) { return airShelfBaseQ + airz / 10.0f; }

/** At rates below about 24 kHz without oversampling the air corner would lie above Nyquist,
    where the shelf's poles leave the unit circle; it then sits just below Nyquist instead. */
inline float airCornerHz (float airz, double designRate)
{
    return juce::jmin (airCornerBaseHz + airCornerHzPerStep * airz, static_cast<float> (designRate * airCornerLimitOfRate));
}

// The compressors' settings at preparation, where their smoothers start from.
inline constexpr float preparedVcaAttackMs = 0.1f;
inline constexpr float preparedVcaRatio = 2.0f;
inline constexpr float preparedVcaReleaseMs = 100.0f;
inline constexpr float preparedVcaMakeupGain = 1.1220185f; // +1 dB
inline constexpr float preparedFetAttackMs = 0.02f;
inline constexpr float preparedFetRatio = 16.0f;
inline constexpr float preparedFetSaturation = 1.0f;
inline constexpr float preparedFetReleaseMs = 1100.0f;
inline constexpr float preparedFetInputGain = 1.0f; // 0 dB
} // namespace ChainConstants
