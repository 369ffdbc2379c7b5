#pragma once

#include <cmath>

/** The two saturation curves of the Heat stage. Both are evaluated with a fixed mix of single
    and double precision so that renders match bit for bit across builds. */
struct HeatCurve
{
    /** Soft arctangent whose drive grows with h² and whose output shrinks to keep the peak level down. */
    static float h1h2 (float x, float h) noexcept
    {
        const float hSquared = h * h;
        const float shaped = std::atan (hSquared * x) * 0.63661975f;
        return static_cast<float> (static_cast<double> (shaped) / (0.5 * static_cast<double> (hSquared)));
    }

    /** Fixed arctangent: h cancels, so any drive above 1 gives the same (5/3)(2/π)·atan(x). */
    static float classic (float x, float h) noexcept
    {
        constexpr double twoOverPi = 0.63661977236758134308;
        const auto hd = static_cast<double> (h);
        const auto numerator = static_cast<float> (twoOverPi * static_cast<double> (std::atan (x)) * (2.0 * hd));
        return static_cast<float> (static_cast<double> (numerator) / (1.2 * hd));
    }
};
