#pragma once

#include "EngineMath.h"
#include "OnePoleSmoother.h"

namespace QRCompEngine::Compressor
{

/** Everything the VCA model knows: its settings and its running state.
    Some fields (knee, detector high-pass, envelope mix, slow attack) have no setter and keep
    their neutral start values; they stay in the block so its layout is complete. */
struct VcaState
{
    /** Normalised biquad coefficients and history of one detector high-pass channel. */
    struct DetectorHighPass
    {
        float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
        float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;

        void clearHistory() noexcept { x1 = x2 = y1 = y2 = 0.0f; }
    };

    float sampleRate = 44100.0f;
    float ratio = 2.0f;
    float threshold = 0.0f;
    float gainReductionDb = 0.0f;
    float kneeWidth = 0.0f;
    float kneeLow = 0.0f;
    float kneeHigh = 0.0f;
    bool sidechainEnabled = false;
    bool autoReleaseEnabled = false;
    bool detectorHighPassEnabled = false;
    float detectorHighPassFrequency = 0.0f;
    float levelFloorDb = -96.0f;
    float levelFloorGain = 1.5848926e-5f;
    float averageCoefficient = timeCoefficient (200.0f, 44100.0f);
    float peakSquared = 0.0f;
    float meanSquared = 0.0f;
    float attackCoefficient = 1.0f;
    float releaseCoefficient = timeCoefficient (100.0f, 44100.0f);
    float envelope = 0.0f;
    float slowAttackCoefficient = 1.0f;
    float slowReleaseCoefficient = timeCoefficient (2400.0f, 44100.0f);
    float slowEnvelope = 0.0f;
    float envelopeMix = 0.0f;
    OnePoleSmoother ratioSmoother { 2.0f, 2.0f, timeCoefficient (30.0f, 44100.0f), 2.0f };
    OnePoleSmoother thresholdSmoother { 0.0f, 0.0f, timeCoefficient (30.0f, 44100.0f), 0.0f };
    OnePoleSmoother makeupGainSmoother { 1.0f, 1.0f, timeCoefficient (20.0f, 44100.0f), 1.0f };
    OnePoleSmoother spareGainSmoother { 1.0f, 1.0f, timeCoefficient (20.0f, 44100.0f), 1.0f };
    OnePoleSmoother levelSmoother { 0.0f, 0.0f, 1.0f, 0.0f };
    DetectorHighPass detectorHighPassLeft;
    DetectorHighPass detectorHighPassRight;
};

} // namespace QRCompEngine::Compressor
