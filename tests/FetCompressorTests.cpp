/*
 * Tests the Fet<float> compressor. Use follows a fixed order: prepare, then the setters, then
 * processStereo on each sample pair, in place, with a sidechain sample. getState exposes the
 * internal fields, so the tests can pin the default values, the smoother coefficients that prepare
 * derives from the rate and the running state that prepare keeps. The tests also check the
 * saturation blend against an independent double-precision formula, the guards for silence and
 * underflow, sidechain detection scaled by the input gain, and a golden sequence computed outside
 * C++.
 */
#include "processor/QRCompEngine/Fet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

using QRCompEngine::OnePoleSmoother;
using QRCompEngine::Compressor::Fet;

// Checked at compile time: the compressor can be neither copied nor copy-assigned.
static_assert (! std::is_copy_constructible_v<Fet<float>> && ! std::is_copy_assignable_v<Fet<float>>);

namespace
{
// Compares all four smoother fields exactly, so any change to their defaults or formulas shows.
void expectSmoother (const OnePoleSmoother& s, float target, float current, float coefficient, float previous)
{
    EXPECT_EQ (s.target, target);
    EXPECT_EQ (s.current, current);
    EXPECT_EQ (s.coefficient, coefficient);
    EXPECT_EQ (s.previous, previous);
}
} // namespace

TEST (FetCompressor, StartsFromItsKnownState)
{
    Fet<float> fet;
    const auto& s = fet.getState();

    EXPECT_EQ (s.sampleRate, 44100.0f);
    EXPECT_EQ (s.ratio, 1.0f);
    EXPECT_EQ (s.gainReductionDb, 0.0f);
    EXPECT_EQ (s.threshold, -12.0f);
    EXPECT_FALSE (s.sidechainEnabled);
    EXPECT_EQ (s.saturation, 0.0f);
    EXPECT_EQ (s.attackCoefficient, 0.9945996f);
    EXPECT_EQ (s.releaseCoefficient, 0.00026100874f);
    EXPECT_EQ (s.envelope, 0.0f);
    { SCOPED_TRACE ("level"); expectSmoother (s.levelSmoother, 0.0f, 0.0f, 1.0f, 0.0f); }
    { SCOPED_TRACE ("ratio"); expectSmoother (s.ratioSmoother, 1.0f, 1.0f, 0.0034748316f, 1.0f); }
    { SCOPED_TRACE ("threshold"); expectSmoother (s.thresholdSmoother, -12.0f, -12.0f, 0.0034748316f, -12.0f); }
    { SCOPED_TRACE ("input"); expectSmoother (s.inputGainSmoother, 1.0f, 1.0f, 0.0052076578f, 1.0f); }
    { SCOPED_TRACE ("output"); expectSmoother (s.outputGainSmoother, 1.0f, 1.0f, 0.0052076578f, 1.0f); }
    { SCOPED_TRACE ("sidechain"); expectSmoother (s.sidechainGainSmoother, 1.0f, 1.0f, 0.0052076578f, 1.0f); }
    EXPECT_EQ (s.levelFloorDb, -96.0f);
    // -96 dB as a linear gain, 10^(-96/20), about 1.58e-5.
    EXPECT_EQ (s.levelFloorGain, 1.5848926e-5f);
}

TEST (FetCompressor, PrepareSetsRateAndSmootherTimesButKeepsRunningState)
{
    Fet<float> fet;
    fet.prepare (44100.0f);
    fet.setAttack (0.95f);
    fet.setRelease (925.0f);
    fet.setRatio (16.0f);
    fet.setInputGain (2.0f);

    // A ratio of 16 and an input gain of 2 on a loud pair build up a nonzero envelope before the
    // rate changes.
    for (int i = 0; i < 500; ++i)
    {
        float left = 0.8f, right = -0.7f;
        fet.processStereo (left, right, 0.0f);
    }

    // A copy by value, while after is a reference that sees later changes; the check after the
    // last setAttack call depends on that.
    const auto before = fet.getState();
    ASSERT_GT (before.envelope, 0.0f);

    fet.prepare (96000.0f);
    const auto& after = fet.getState();

    EXPECT_EQ (after.sampleRate, 96000.0f);
    // Gain smoothers use 20 and the ratio and threshold smoothers use 30, both recomputed from the
    // new rate.
    EXPECT_EQ (after.inputGainSmoother.coefficient, QRCompEngine::timeCoefficient (20.0f, 96000.0f));
    EXPECT_EQ (after.outputGainSmoother.coefficient, QRCompEngine::timeCoefficient (20.0f, 96000.0f));
    EXPECT_EQ (after.sidechainGainSmoother.coefficient, QRCompEngine::timeCoefficient (20.0f, 96000.0f));
    EXPECT_EQ (after.ratioSmoother.coefficient, QRCompEngine::timeCoefficient (30.0f, 96000.0f));
    EXPECT_EQ (after.thresholdSmoother.coefficient, QRCompEngine::timeCoefficient (30.0f, 96000.0f));

    // The envelope, the attack and release coefficients and the smoothers' current values carry
    // over through prepare.
    EXPECT_EQ (after.envelope, before.envelope);
    EXPECT_EQ (after.attackCoefficient, before.attackCoefficient);
    EXPECT_EQ (after.releaseCoefficient, before.releaseCoefficient);
    EXPECT_EQ (after.ratioSmoother.current, before.ratioSmoother.current);
    EXPECT_EQ (after.inputGainSmoother.current, before.inputGainSmoother.current);

    // Time setters use the rate stored by the last preparation.
    fet.setAttack (0.95f);
    EXPECT_EQ (after.attackCoefficient, QRCompEngine::timeCoefficient (0.95f, 96000.0f));
}

TEST (FetCompressor, SaturationLeavesAnUncompressedPairAlone)
{
    Fet<float> fet;
    fet.prepare (44100.0f);
    fet.setRatio (16.0f);
    fet.setSaturation (1.0f);

    // Everything below the -12 dB threshold: the envelope stays 0 and so does the blend.
    for (int i = 0; i < 2000; ++i)
    {
        // Peaks at 0.2, about -14 dB; the exact equalities show that neither gain nor shaping is
        // applied.
        const float x = 0.2f * std::sin (0.05f * static_cast<float> (i));
        float left = x, right = -0.5f * x;
        fet.processStereo (left, right, 0.0f);
        ASSERT_EQ (fet.getState().envelope, 0.0f);
        ASSERT_EQ (left, x);
        ASSERT_EQ (right, -0.5f * x);
    }
}

TEST (FetCompressor, SaturationBlendFollowsTheCurve)
{
    // Driven 12 dB into a ratio of 16 the envelope passes 12 dB, where the blend stops growing.
    struct Case { float saturation; float left, right; };
    // Saturation 1 removes the dry part entirely, 0.25 leaves some of it, and 2 goes past full
    // strength.
    const Case cases[] { { 1.0f, 0.9f, 0.3f }, { 1.0f, -0.5f, 1.0f }, { 0.25f, 0.9f, 0.3f }, { 2.0f, 0.7f, -0.1f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "saturation " << c.saturation << " pair " << c.left << ", " << c.right);
        Fet<float> fet;
        fet.prepare (44100.0f);
        fet.setRatio (16.0f);
        fet.setSaturation (c.saturation);
        // A gain of 4 is about +12 dB.
        fet.setInputGain (4.0f);

        float left = 0.0f, right = 0.0f;

        // One second at 44.1 kHz lets the envelope and the smoothers settle.
        for (int i = 0; i < 44100; ++i)
        {
            left = c.left;
            right = c.right;
            fet.processStereo (left, right, 0.0f);
        }

        const double envelope = fet.getState().envelope;
        ASSERT_GT (envelope, 12.0);

        // Independent double-precision evaluation of the blend at full strength.
        const double drive = c.saturation;
        const double wet = std::sqrt (drive);
        const double knee = std::tanh (drive * wet / 20.0);
        const double x0 = 4.0 * c.left, x1 = 4.0 * c.right;
        const double average = (std::abs (x0) + std::abs (x1)) * 0.5;
        const double gain = std::pow (10.0, -envelope / 20.0);
        // wet = sqrt(saturation) and K = tanh(saturation * wet / 20); each sample mixes dry * (1 -
        // wet) with wet * (average / K) * tanh(x * K / average), then the reduction gain is
        // applied. For saturation 1, wet is 1 and K = tanh(0.05), about 0.04996.
        auto shaped = [&] (double x) { return (x * (1.0 - wet) + wet * (average / knee) * std::tanh (x * knee / average)) * gain; };

        // The tolerance is relative to the driven input: 2e-6 of its size.
        EXPECT_NEAR (left, shaped (x0), 2.0e-6 * std::abs (x0));
        EXPECT_NEAR (right, shaped (x1), 2.0e-6 * std::abs (x1));

        if (c.saturation == 1.0f)
        {
            // No dry part left: the output is the pure soft clip, bounded by average / K.
            EXPECT_LT (std::abs (left / gain), average / knee);
            EXPECT_LT (std::abs (right / gain), average / knee);
        }
    }
}

TEST (FetCompressor, GuardsKeepSilenceAndFadingReductionFinite)
{
    Fet<float> fet;
    fet.prepare (44100.0f);
    fet.setRatio (16.0f);
    fet.setSaturation (1.0f);
    // Instant attack and a 1 ms release, so the reduction builds at once and then fades quickly.
    fet.setAttack (0.0f);
    fet.setRelease (1.0f);
    fet.setInputGain (4.0f);

    for (int i = 0; i < 4410; ++i)
    {
        float left = 1.0f, right = 1.0f;
        fet.processStereo (left, right, 0.0f);
    }

    ASSERT_LT (fet.getGainReductionDb(), -12.0f);

    // Silence and near-silence under full reduction, then a quiet pair while the reduction
    // fades through the smallest floats, where the soft clip's K underflows to zero.
    const float quiet[] { 0.0f, 1.0e-12f, -2.0e-11f, 0.0f };   // averages at or below 1e-10 after the gain

    for (const float x : quiet)
    {
        float left = x, right = x;
        fet.processStereo (left, right, 0.0f);
        ASSERT_TRUE (std::isfinite (left) && std::isfinite (right));
        // These pairs come out linear: four times the input times the current reduction gain, with
        // no soft clip applied.
        EXPECT_EQ (left, 4.0f * x * std::pow (10.0f, fet.getGainReductionDb() / 20.0f));
    }

    // 0.01 at a gain of 4 is about -28 dB, under the threshold, so the reduction decays toward
    // zero through the smallest floats.
    for (int i = 0; i < 20000; ++i)
    {
        float left = 0.01f, right = -0.01f;
        fet.processStereo (left, right, 0.0f);
        ASSERT_TRUE (std::isfinite (left) && std::isfinite (right)) << "pair " << i << ", envelope " << fet.getState().envelope;
    }

    float left = 0.01f, right = -0.01f;
    fet.processStereo (left, right, 0.0f);
    // Once the reduction has gone, the output is the input times 4 with nothing else applied.
    EXPECT_EQ (left, 0.04f);
    EXPECT_EQ (right, -0.04f);
}

TEST (FetCompressor, SidechainIsScaledByTheInputGain)
{
    Fet<float> fet;
    fet.prepare (44100.0f);
    fet.setRatio (16.0f);
    fet.setInputGain (2.0f);
    fet.setSidechainEnabled (true);

    float left = 0.0f, right = 0.0f;

    for (int i = 0; i < 44100; ++i)
    {
        left = 0.001f;
        right = 0.001f;
        fet.processStereo (left, right, 0.25f);   // -12 dB, doubled to 6 dB over the threshold
    }

    // 0.25 is -12.04 dB; doubled it is -6.02 dB, 5.98 dB over the -12 dB threshold, and a ratio of
    // 16 removes 15/16 of that, about 5.61 dB.
    const float expectedDb = (20.0f * std::log10 (0.5f) + 12.0f) * 15.0f / 16.0f;
    EXPECT_NEAR (fet.getGainReductionDb(), -expectedDb, 1.0e-3f);
    // The audio is also doubled to 0.002, far below the threshold, so the reduction it receives
    // comes from the sidechain alone.
    EXPECT_NEAR (left, 0.002f * std::pow (10.0f, -expectedDb / 20.0f), 1.0e-7f);
}

namespace
{
// One input pair with its sidechain sample and mode, and the outputs and reduction expected after
// processing it.
struct GoldenPair
{
    float left, right, sidechain;
    bool sidechainEnabled;
    float outLeft, outRight, gainReductionDb;
};

// Generated by tools/compressor_golden.py, an independent re-computation in Python that rounds
// every operation to single precision. Settings: prepare (1000), attack 2 ms, release 50 ms,
// ratio 16, saturation 1, input gain 4; the last six pairs run in sidechain mode.
// Transcendental functions there are double-then-rounded, so results may differ by an ulp or
// two from the C library's float functions; anything more means a step changed.
const GoldenPair fetGolden[] {
    { 0.5f, 0.25f, 0.0f, false, 0.47106805f, 0.23554379f, -4.6915283f },
    { 0.8f, -0.6f, 0.0f, false, 0.44704524f, -0.335422f, -11.520409f },
    { -0.9f, 0.7f, 0.0f, false, -0.40469423f, 0.31489298f, -14.879587f },
    { 0.3f, 0.35f, 0.0f, false, 0.1597046f, 0.18627438f, -14.43068f },
    { 1.0f, 1.0f, 0.0f, false, 0.34988996f, 0.34988996f, -18.803892f },
    { -0.2f, 0.1f, 0.0f, false, -0.08541871f, 0.0427567f, -17.604837f },
    { 0.0f, 0.0f, 0.0f, false, 0.0f, 0.0f, -16.055803f },
    { 0.05f, -0.05f, 0.0f, false, 0.032625493f, -0.032625493f, -14.643066f },
    { 0.6f, 0.4f, 0.0f, false, 0.3583994f, 0.23909178f, -15.645024f },
    { -0.75f, -0.8f, 0.0f, false, -0.30724624f, -0.32769415f, -19.108765f },
    { 0.01f, 0.02f, 0.0f, false, 0.005056544f, 0.01010189f, -17.4274f },
    { 0.0f, 0.0f, 0.0f, false, 0.0f, 0.0f, -15.893978f },
    { 0.4f, -0.3f, 0.0f, false, 0.25272343f, -0.18963258f, -15.68727f },
    { 0.9f, 0.95f, 0.0f, false, 0.31460822f, 0.33205664f, -20.900517f },
    { -0.5f, 0.45f, 0.0f, false, -0.18449998f, 0.16607903f, -20.484184f },
    { 0.2f, 0.2f, 0.0f, false, 0.083137825f, 0.083137825f, -19.493408f },
    { 0.3f, 0.2f, 0.9f, true, 0.13200122f, 0.08805933f, -19.030706f },
    { -0.4f, 0.1f, 0.05f, true, -0.21389104f, 0.053579465f, -17.35621f },
    { 0.6f, -0.6f, 0.0f, true, 0.38395247f, -0.38395247f, -15.829052f },
    { 0.1f, 0.3f, -0.7f, true, 0.058648523f, 0.1756535f, -16.608862f },
    { 0.2f, -0.1f, 0.4f, true, 0.12189709f, -0.06101611f, -16.277199f },
    { 0.5f, 0.5f, 0.0f, true, 0.36004746f, 0.36004746f, -14.844982f },
};
} // namespace

TEST (FetCompressor, MatchesIndependentlyComputedGoldenValues)
{
    Fet<float> fet;
    // These settings match the ones the golden values were generated with.
    fet.prepare (1000.0f);
    fet.setAttack (2.0f);
    fet.setRelease (50.0f);
    fet.setRatio (16.0f);
    fet.setSaturation (1.0f);
    fet.setInputGain (4.0f);

    int index = 0;

    for (const auto& g : fetGolden)
    {
        SCOPED_TRACE (testing::Message() << "pair " << index++);
        // The mode is set before each pair, so the switch to sidechain happens mid-sequence
        // without resetting the state.
        fet.setSidechainEnabled (g.sidechainEnabled);
        float left = g.left, right = g.right;
        fet.processStereo (left, right, g.sidechain);

        // EXPECT_FLOAT_EQ allows four ulps, which covers the one or two ulps of rounding
        // difference noted above.
        EXPECT_FLOAT_EQ (left, g.outLeft);
        EXPECT_FLOAT_EQ (right, g.outRight);
        EXPECT_FLOAT_EQ (fet.getGainReductionDb(), g.gainReductionDb);
    }
}
