#pragma once

#include <cmath>

namespace QRCompEngine
{

/** One-pole coefficient that covers 99 % of a step in `milliseconds` (4.6051702 = ln 100).
    Zero milliseconds gives 1: the exponent becomes -inf and the filter follows at once. */
inline float timeCoefficient (float milliseconds, float sampleRate) noexcept
{
    return 1.0f - std::exp (-4.6051702f / (milliseconds * 0.001f * sampleRate));
}

/** Detector value to dB, clamped to the floor so silence never reaches the logarithm.
    The floor gain is derived from the dB floor on every call; the models' stored
    levelFloorGain is never consulted, so the two cannot drift apart. */
inline float levelToDecibels (float detector, float levelFloorDb) noexcept
{
    if (std::pow (10.0f, levelFloorDb / 20.0f) > detector)
        return levelFloorDb;

    return 20.0f * std::log10 (detector);
}

} // namespace QRCompEngine
