#pragma once

#include "EngineMath.h"
#include "OnePoleSmoother.h"

namespace QRCompEngine::Compressor
{

/** Everything the FET model knows: its settings and its running state.
    Fields and initial values as the model has always started; processing reads the
    smoothers, the plain copies of ratio and threshold are what the setters were given. */
struct FetState
{
    float sampleRate = 44100.0f;
    float ratio = 1.0f;
    float gainReductionDb = 0.0f;
    float threshold = -12.0f;
    bool sidechainEnabled = false;
    float saturation = 0.0f;
    float attackCoefficient = timeCoefficient (0.02f, 44100.0f);
    float releaseCoefficient = timeCoefficient (400.0f, 44100.0f);
    float envelope = 0.0f;
    OnePoleSmoother levelSmoother { 0.0f, 0.0f, 1.0f, 0.0f };
    OnePoleSmoother ratioSmoother { 1.0f, 1.0f, timeCoefficient (30.0f, 44100.0f), 1.0f };
    OnePoleSmoother thresholdSmoother { -12.0f, -12.0f, timeCoefficient (30.0f, 44100.0f), -12.0f };
    OnePoleSmoother inputGainSmoother { 1.0f, 1.0f, timeCoefficient (20.0f, 44100.0f), 1.0f };
    OnePoleSmoother outputGainSmoother { 1.0f, 1.0f, timeCoefficient (20.0f, 44100.0f), 1.0f };
    OnePoleSmoother sidechainGainSmoother { 1.0f, 1.0f, timeCoefficient (20.0f, 44100.0f), 1.0f };
    float levelFloorDb = -96.0f;
    float levelFloorGain = 1.5848926e-5f;
};

} // namespace QRCompEngine::Compressor
