/*
 * Pins the compressor's building blocks and both models to exact numbers. timeCoefficient is
 * checked against known bit-exact values and against the 99 % settling rule, levelToDecibels at
 * and below its -96 dB floor, and OnePoleSmoother on how it approaches and snaps onto its target.
 * The Driven helper then prepares the FET and the VCA at 44100 Hz and drives both through the same
 * signals. Each table of cases covers the static curve, release in silence, the level floor, mono
 * against stereo, and sidechain detection. Static and sidechain cases run 88200 samples, 2 s at
 * 44100 Hz, so the detector settles before it is read.
 */
#include "processor/QRCompEngine/EngineMath.h"
#include "processor/QRCompEngine/Fet.h"
#include "processor/QRCompEngine/OnePoleSmoother.h"
#include "processor/QRCompEngine/Vca.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using QRCompEngine::OnePoleSmoother;
using QRCompEngine::Compressor::Fet;
using QRCompEngine::Compressor::Vca;

namespace
{
struct CoefficientCase
{
    float milliseconds;
    float expected;
};

// The values the models are known to start with at 44100 Hz; they must come out bit-exact.
const CoefficientCase coefficientsAt44100[] {
    { 0.02f, 0.9945996f },
    { 400.0f, 0.00026100874f },
    { 30.0f, 0.0034748316f },
    { 20.0f, 0.0052076578f },
    { 200.0f, 0.00052201748f },
    { 100.0f, 0.0010437369f },
    { 2400.0f, 4.3511391e-5f },
    { 0.0f, 1.0f },
};
} // namespace

// EXPECT_EQ rather than NEAR, so any change to how the coefficient is computed shows up, down to
// float rounding.
TEST (CompressorTimeCoefficient, KnownValuesAt44100AreBitExact)
{
    for (const auto& c : coefficientsAt44100)
    {
        SCOPED_TRACE (c.milliseconds);
        EXPECT_EQ (QRCompEngine::timeCoefficient (c.milliseconds, 44100.0f), c.expected);
    }
}

TEST (CompressorTimeCoefficient, CoversNinetyNinePercentOfAStepInTheGivenTime)
{
    const float sampleRate = 48000.0f;
    // After 480 samples, 10 ms at 48 kHz, the remaining gap (1 - c)^480 must be 1 % of the step,
    // which puts c near 0.0095.
    const float coefficient = QRCompEngine::timeCoefficient (10.0f, sampleRate);
    const int samples = 480;

    EXPECT_NEAR (std::pow (1.0 - coefficient, samples), 0.01, 1.0e-4);
}

TEST (CompressorLevelFloor, SilenceAndTinySignalsSitOnTheFloor)
{
    // The first check proves the constant is exactly the float value of 10^(-96/20).
    const float floorGain = 1.5848926e-5f;
    EXPECT_EQ (std::pow (10.0f, -96.0f / 20.0f), floorGain);

    struct Case { float detector; float expectedDb; float tolerance; };
    // Anything below floorGain reads exactly -96; from the floor upward the reading is
    // 20·log10(x), so 0.5 gives -6.0206 and 4 gives 12.0412.
    const Case cases[] {
        { 0.0f, -96.0f, 0.0f },
        { 1.0e-6f, -96.0f, 0.0f },
        { std::nextafter (floorGain, 0.0f), -96.0f, 0.0f },
        { floorGain, -96.0f, 1.0e-4f },   // on the floor the logarithm takes over
        { 0.5f, -6.0206f, 1.0e-4f },
        { 1.0f, 0.0f, 0.0f },
        { 4.0f, 12.0412f, 1.0e-4f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.detector);
        EXPECT_NEAR (QRCompEngine::levelToDecibels (c.detector, -96.0f), c.expectedDb, c.tolerance);
    }
}

TEST (CompressorSmoother, StaysPutAtItsTarget)
{
    // Every value except the coefficient is -12, so a step has nothing to move and must return -12
    // exactly.
    OnePoleSmoother smoother { -12.0f, -12.0f, 0.0034748316f, -12.0f };

    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ (smoother.step(), -12.0f);

    EXPECT_EQ (smoother.previous, -12.0f);
}

TEST (CompressorSmoother, ApproachesMonotonicallyAndSnapsOntoTheTarget)
{
    struct Case { float from, to, coefficient; };
    const Case cases[] { { 1.0f, 16.0f, 0.0034748316f }, { 0.0f, -30.0f, 0.0052076578f },
                         { 1.0f, 0.5f, 0.3f }, { 2.0f, 4.0f, 1.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.to);
        OnePoleSmoother smoother { c.from, c.from, c.coefficient, c.from };
        smoother.target = c.to;

        float last = c.from;
        int steps = 0;

        // The step cap ends a smoother that never lands, so it fails the checks below instead of
        // hanging.
        while (smoother.current != c.to && steps < 1000000)
        {
            const float value = smoother.step();
            ++steps;
            // No step may end further from the target than the previous value was.
            ASSERT_LE (std::abs (c.to - value), std::abs (c.to - last));
            last = value;
        }

        EXPECT_EQ (smoother.current, c.to);
        EXPECT_LT (steps, 100000);
        EXPECT_EQ (smoother.step(), c.to);
        EXPECT_EQ (smoother.step(), c.to);

        // A coefficient of 1 covers the whole distance in a single step.
        if (c.coefficient == 1.0f)
        {
            EXPECT_EQ (steps, 1);
        }
    }
}

TEST (CompressorSmoother, SnapsWhenAStepReproducesTheValueOfTwoStepsBack)
{
    // A step from 0.5 lands on 0.75, which the smoother held before: it is cycling, so it lands.
    OnePoleSmoother cycling { 1.0f, 0.5f, 0.5f, 0.75f };
    EXPECT_EQ (cycling.step(), 1.0f);
    EXPECT_EQ (cycling.previous, 1.0f);

    // A stalled step (next == current) only snaps on the following step, once previous caught up.
    const float stuck = std::nextafter (1.0f, 0.0f);
    OnePoleSmoother stalled { 1.0f, stuck, 1.0e-3f, 0.5f };
    EXPECT_EQ (stalled.step(), stuck);
    EXPECT_EQ (stalled.previous, stuck);
    EXPECT_EQ (stalled.step(), 1.0f);
}

namespace
{
enum class Model { fet, vca };

const char* nameOf (Model model) { return model == Model::fet ? "FET" : "VCA"; }

// Both models with their defaults, driven the same way: the FET's threshold is fixed at -12 dB,
// the VCA's is set to -20 dB, so a case speaks in dB above the threshold.
struct Driven
{
    // Both models are prepared and configured in each Driven; process and gainReductionDb use the
    // one named by model, and the other stays idle.
    explicit Driven (Model m, float ratio) : model (m)
    {
        fet.prepare (44100.0f);
        vca.prepare (44100.0f);
        fet.setRatio (ratio);
        vca.setRatio (ratio);
        vca.setThreshold (thresholdDb());
    }

    float thresholdDb() const { return model == Model::fet ? -12.0f : -20.0f; }

    void process (float& left, float& right, float sidechain = 0.0f)
    {
        if (model == Model::fet)
            fet.processStereo (left, right, sidechain);
        else
            vca.processStereo (left, right, sidechain);
    }

    float gainReductionDb() const
    {
        return model == Model::fet ? fet.getGainReductionDb() : vca.getGainReductionDb();
    }

    Model model;
    Fet<float> fet;
    Vca<float> vca;
};

struct StaticCase
{
    float ratio;
    float dbOverThreshold;
    float expectedReductionDb;
};

// Reduction is dbOverThreshold × (1 - 1/ratio) above the threshold and 0 at or below it: 8 dB over
// at ratio 4 gives 8 × 0.75 = 6, and 16 dB over at ratio 16 gives 15.
const StaticCase staticCurve[] {
    { 1.0f, 12.0f, 0.0f },    // ratio 1 never compresses
    { 4.0f, 0.0f, 0.0f },     // at the threshold
    { 4.0f, -10.0f, 0.0f },   // below it
    { 4.0f, 8.0f, 6.0f },
    { 2.0f, 3.0f, 1.5f },
    { 16.0f, 8.0f, 7.5f },
    { 16.0f, 16.0f, 15.0f },
};
} // namespace

TEST (CompressorStaticCurve, SettledReductionIsOneMinusInverseRatioPerDb)
{
    for (const auto model : { Model::fet, Model::vca })
    {
        for (const auto& c : staticCurve)
        {
            SCOPED_TRACE (testing::Message() << nameOf (model) << " ratio " << c.ratio << ", " << c.dbOverThreshold << " dB over");
            Driven driven (model, c.ratio);
            // Sample amplitude at the case's level; for the VCA 8 dB over, 10^((-20 + 8)/20) ≈
            // 0.251.
            const float amplitude = std::pow (10.0f, (driven.thresholdDb() + c.dbOverThreshold) / 20.0f);

            float left = 0.0f, right = 0.0f;

            for (int i = 0; i < 88200; ++i)
            {
                // Alternating signs: the detector works on magnitudes.
                left = (i % 2 == 0) ? amplitude : -amplitude;
                // The right channel mirrors the left, so the last check can confirm that both
                // channels received the same gain.
                right = -left;
                driven.process (left, right);
            }

            // Reduction is reported as a negative dB value, hence the minus sign.
            EXPECT_NEAR (driven.gainReductionDb(), -c.expectedReductionDb, 1.0e-3f);
            EXPECT_NEAR (std::abs (left), amplitude * std::pow (10.0f, -c.expectedReductionDb / 20.0f), amplitude * 1.0e-4f);
            EXPECT_EQ (left, -right);
        }
    }
}

TEST (CompressorStaticCurve, SilenceReleasesTowardsNoReduction)
{
    for (const auto model : { Model::fet, Model::vca })
    {
        SCOPED_TRACE (nameOf (model));
        Driven driven (model, 16.0f);

        for (int i = 0; i < 4410; ++i)
        {
            float left = 1.0f, right = 1.0f;
            driven.process (left, right);
        }

        float previous = driven.gainReductionDb();
        // Ratio 16 on a full-scale signal for 0.1 s must already have pulled more than 5 dB before
        // release is watched.
        ASSERT_LT (previous, -5.0f);

        // 10 s of silence: the output stays exactly zero, and the reading may only rise towards 0
        // dB, never dip.
        for (int i = 0; i < 441000; ++i)
        {
            float left = 0.0f, right = 0.0f;
            driven.process (left, right);
            ASSERT_EQ (left, 0.0f);
            ASSERT_EQ (right, 0.0f);
            ASSERT_GE (driven.gainReductionDb(), previous);
            previous = driven.gainReductionDb();
        }

        EXPECT_GT (previous, -1.0e-6f);
    }
}

TEST (CompressorStaticCurve, SilenceReadsAsTheMinus96DbFloor)
{
    // With the threshold below the floor, silence itself is 4 dB over it: 3 dB at ratio 4.
    struct Case { float input; float expectedReductionDb; };
    // 1e-6 and 1e-5 lie below the floor gain and read as silence; 2e-5 reads its own level of
    // about -94 dB, 6 dB over -100, which gives about 4.5 dB at ratio 4.
    const Case cases[] { { 0.0f, 3.0f }, { 1.0e-6f, 3.0f }, { 1.0e-5f, 3.0f },
                         { 2.0e-5f, (20.0f * std::log10 (2.0e-5f) + 100.0f) * 0.75f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.input);
        Vca<float> vca;
        vca.prepare (44100.0f);
        vca.setRatio (4.0f);
        vca.setThreshold (-100.0f);

        for (int i = 0; i < 88200; ++i)
        {
            float left = c.input, right = c.input;
            vca.processStereo (left, right, 0.0f);
        }

        EXPECT_NEAR (vca.getGainReductionDb(), -c.expectedReductionDb, 1.0e-3f);
    }
}

TEST (CompressorModels, MonoFormMatchesStereoWithEqualChannels)
{
    for (const auto model : { Model::fet, Model::vca })
    {
        SCOPED_TRACE (nameOf (model));
        // Two identical instances: one is fed through processSample, the other through
        // processStereo with equal channels.
        Driven mono (model, 8.0f), stereo (model, 8.0f);

        for (auto* d : { &mono, &stereo })
        {
            d->fet.setSaturation (1.0f);
            d->fet.setInputGain (3.0f);
            d->vca.setAutoRelease (true);
            d->vca.setMakeupGain (1.5f);
        }

        unsigned noise = 12345u;

        for (int i = 0; i < 20000; ++i)
        {
            // A linear congruential step; noise >> 8 keeps 24 bits, and dividing by 2^23 then
            // subtracting 1 maps them to [-1, 1).
            noise = noise * 1664525u + 1013904223u;
            // The level switches every 2000 samples between 0.9 and 0.02, so the detector attacks
            // and releases again and again.
            const float burst = (i / 2000) % 2 == 0 ? 0.9f : 0.02f;
            const float x = burst * (static_cast<float> (noise >> 8) / 8388608.0f - 1.0f);

            float sample = x;
            if (model == Model::fet)
                mono.fet.processSample (sample, 0.0f);
            else
                mono.vca.processSample (sample, 0.0f);

            float left = x, right = x;
            stereo.process (left, right);

            // ASSERT_EQ on floats: the mono form must do the same arithmetic, not merely land
            // close.
            ASSERT_EQ (sample, left) << "pair " << i;
            ASSERT_EQ (left, right) << "pair " << i;
            ASSERT_EQ (mono.gainReductionDb(), stereo.gainReductionDb()) << "pair " << i;
        }

        // Shows that the bursts were actually compressed, so the equality checks were not made on
        // untouched audio.
        EXPECT_LT (stereo.gainReductionDb(), 0.0f);
    }
}

TEST (CompressorModels, SidechainModeDetectsOnlyTheSidechain)
{
    struct Case { float pair; float sidechainDbOver; float expectedReductionDb; };
    const Case cases[] {
        { 1.0f, -200.0f, 0.0f },    // loud pair, silent sidechain
        { 1.0e-3f, 8.0f, 7.0f },    // quiet pair, loud sidechain (ratio 8)
        { 1.0f, 0.0f, 0.0f },
    };

    for (const auto model : { Model::fet, Model::vca })
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (testing::Message() << nameOf (model) << " sidechain " << c.sidechainDbOver << " dB over");
            Driven driven (model, 8.0f);
            driven.fet.setSidechainEnabled (true);
            driven.vca.setSidechainEnabled (true);
            // With the sidechain on, the pair level is ignored: a 1e-3 pair with the sidechain 8
            // dB over at ratio 8 loses 8 × 7/8 = 7 dB, while a full-scale pair with a silent
            // sidechain is left alone.
            const float sidechain = std::pow (10.0f, (driven.thresholdDb() + c.sidechainDbOver) / 20.0f);

            float left = 0.0f, right = 0.0f;

            for (int i = 0; i < 88200; ++i)
            {
                left = c.pair;
                right = -c.pair;
                driven.process (left, right, (i % 2 == 0) ? sidechain : -sidechain);
            }

            EXPECT_NEAR (driven.gainReductionDb(), -c.expectedReductionDb, 1.0e-3f);
            EXPECT_NEAR (left, c.pair * std::pow (10.0f, -c.expectedReductionDb / 20.0f), c.pair * 1.0e-4f);
            EXPECT_EQ (left, -right);
        }
    }
}
