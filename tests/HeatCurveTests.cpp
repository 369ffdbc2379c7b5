/*
 * Checks the two HeatCurve shapers for drive h above 1. classic must equal (5/3)(2/π)·atan(x)
 * within a 2e-6 relative tolerance and stay strictly inside ±5/3. h1h2 must be odd, have slope 4/π
 * near zero and stay below 2/h², which is 0.5 at h = 2.
 */
#include "processor/HeatCurve.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double piValue() { return 3.14159265358979323846; }
} // namespace

TEST (HeatCurve, ClassicCurveIgnoresTheDriveAboveOne)
{
    for (const auto h : { 1.0001f, 1.3f, 2.0f })
        for (const auto x : { -4.0f, -0.5f, 0.001f, 0.3f, 1.0f, 10.0f })
        {
            const auto expected = static_cast<float> ((5.0 / 3.0) * (2.0 / piValue()) * std::atan (static_cast<double> (x)));
            EXPECT_NEAR (HeatCurve::classic (x, h), expected, 2.0e-6f * std::max (1.0f, std::abs (expected))) << h << " " << x;
            EXPECT_LT (std::abs (HeatCurve::classic (x, h)), 5.0f / 3.0f);
        }
}

TEST (HeatCurve, H1H2CurveHasFixedSlopeAndShrinkingCeiling)
{
    const auto pi = static_cast<float> (piValue());

    for (const auto h : { 1.01f, 1.5f, 2.0f })
    {
        const auto x = 1.0e-4f;
        EXPECT_NEAR (HeatCurve::h1h2 (x, h) / x, 4.0f / pi, 1.0e-3f) << h;
        EXPECT_LT (std::abs (HeatCurve::h1h2 (1000.0f, h)), 2.0f / (h * h)) << h;
        EXPECT_FLOAT_EQ (HeatCurve::h1h2 (-0.7f, h), -HeatCurve::h1h2 (0.7f, h));
    }

    EXPECT_LT (HeatCurve::h1h2 (50.0f, 2.0f), 0.5f);
}
