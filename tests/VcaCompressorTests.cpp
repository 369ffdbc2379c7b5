/*
 * Tests the Vca compressor with its program-dependent release. Each test configures a Vca through
 * its setters and feeds it stereo pairs one at a time with processStereo. It then inspects the
 * state struct from getState: defaults, setter fields, what prepare resets and keeps, the range
 * and behaviour of the crest-driven release, the slow envelope, and whether the reported gain
 * matches the applied gain. A last test checks a sequence of outputs against golden values. State
 * carries from pair to pair, so each test depends on the order of its calls.
 */
#include "processor/QRCompEngine/Vca.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <type_traits>

using QRCompEngine::OnePoleSmoother;
using QRCompEngine::timeCoefficient;
using QRCompEngine::Compressor::Vca;

// Vca can be neither copy-constructed nor copy-assigned; tests that need a snapshot copy the state
// struct from getState instead.
static_assert (! std::is_copy_constructible_v<Vca<float>> && ! std::is_copy_assignable_v<Vca<float>>);

namespace
{
// Exact equality on every smoother field, so any change in how a smoother starts shows here.
void expectSmoother (const OnePoleSmoother& s, float target, float current, float coefficient, float previous)
{
    EXPECT_EQ (s.target, target);
    EXPECT_EQ (s.current, current);
    EXPECT_EQ (s.coefficient, coefficient);
    EXPECT_EQ (s.previous, previous);
}

// A pass-through biquad: b0 is 1 and every other coefficient and history value is 0, so the
// detector filter starts as a no-op.
void expectPassThroughHighPass (const QRCompEngine::Compressor::VcaState::DetectorHighPass& f)
{
    EXPECT_EQ (f.b0, 1.0f);
    for (const float v : { f.b1, f.b2, f.a1, f.a2, f.x1, f.x2, f.y1, f.y2 })
        EXPECT_EQ (v, 0.0f);
}

// The per-block settings the plug-in uses, at a given threshold.
void configureLikeThePlugin (Vca<float>& vca, float sampleRate, float thresholdDb)
{
    vca.prepare (sampleRate);
    vca.setRatio (4.0f);
    vca.setAttack (30.0f);
    vca.setAutoRelease (true);
    vca.setRelease (100.0f);
    vca.setSlowRelease (2400.0f);
    vca.setThreshold (thresholdDb);
}

// Alternates sign pair by pair, so a constant magnitude carries no DC.
float pairAt (int i, float magnitude) { return (i % 2 == 0) ? magnitude : -magnitude; }

// Release time in ms that a coefficient stands for at a rate (inverse of the time coefficient).
double releaseMsOf (float coefficient, float sampleRate)
{
    // Solves c = 1 − exp(−4.6051702 / (ms · 0.001 · rate)) for ms, in double so small coefficients
    // near 1e-5 keep their precision through log(1 − c).
    return -4.6051702 / (std::log (1.0 - static_cast<double> (coefficient)) * 0.001 * sampleRate);
}
} // namespace

TEST (VcaCompressor, StartsFromItsKnownState)
{
    Vca<float> vca;
    const auto& s = vca.getState();

    // The defaults fit that formula at 44100 Hz: 0.0010437369 is a 100 ms release, 4.3511391e-5 a
    // 2400 ms slow release, 0.00052201748 the 200 ms averaging that prepare also uses,
    // 0.0034748316 a 30 ms and 0.0052076578 a 20 ms smoother. For example, 4.6051702 / (100 ·
    // 44.1) ≈ 0.0010443, and 1 − e^−0.0010443 ≈ 0.0010437.
    EXPECT_EQ (s.sampleRate, 44100.0f);
    EXPECT_EQ (s.ratio, 2.0f);
    EXPECT_EQ (s.threshold, 0.0f);
    EXPECT_EQ (s.gainReductionDb, 0.0f);
    EXPECT_EQ (s.kneeWidth, 0.0f);
    EXPECT_EQ (s.kneeLow, 0.0f);
    EXPECT_EQ (s.kneeHigh, 0.0f);
    EXPECT_FALSE (s.sidechainEnabled);
    EXPECT_FALSE (s.autoReleaseEnabled);
    EXPECT_FALSE (s.detectorHighPassEnabled);
    EXPECT_EQ (s.detectorHighPassFrequency, 0.0f);
    EXPECT_EQ (s.levelFloorDb, -96.0f);
    // 1.5848926e-5 is 10^(−96/20), the amplitude of the −96 dB floor.
    EXPECT_EQ (s.levelFloorGain, 1.5848926e-5f);
    EXPECT_EQ (s.averageCoefficient, 0.00052201748f);
    EXPECT_EQ (s.peakSquared, 0.0f);
    EXPECT_EQ (s.meanSquared, 0.0f);
    EXPECT_EQ (s.attackCoefficient, 1.0f);
    EXPECT_EQ (s.releaseCoefficient, 0.0010437369f);
    EXPECT_EQ (s.envelope, 0.0f);
    EXPECT_EQ (s.slowAttackCoefficient, 1.0f);
    EXPECT_EQ (s.slowReleaseCoefficient, 4.3511391e-5f);
    EXPECT_EQ (s.slowEnvelope, 0.0f);
    EXPECT_EQ (s.envelopeMix, 0.0f);
    { SCOPED_TRACE ("ratio"); expectSmoother (s.ratioSmoother, 2.0f, 2.0f, 0.0034748316f, 2.0f); }
    { SCOPED_TRACE ("threshold"); expectSmoother (s.thresholdSmoother, 0.0f, 0.0f, 0.0034748316f, 0.0f); }
    { SCOPED_TRACE ("makeup"); expectSmoother (s.makeupGainSmoother, 1.0f, 1.0f, 0.0052076578f, 1.0f); }
    { SCOPED_TRACE ("spare"); expectSmoother (s.spareGainSmoother, 1.0f, 1.0f, 0.0052076578f, 1.0f); }
    { SCOPED_TRACE ("level"); expectSmoother (s.levelSmoother, 0.0f, 0.0f, 1.0f, 0.0f); }
    { SCOPED_TRACE ("high-pass left"); expectPassThroughHighPass (s.detectorHighPassLeft); }
    { SCOPED_TRACE ("high-pass right"); expectPassThroughHighPass (s.detectorHighPassRight); }
}

TEST (VcaCompressor, SettersWriteTheirFields)
{
    Vca<float> vca;
    // Times are given in ms and stored as coefficients for the current rate, so prepare comes
    // first.
    vca.prepare (48000.0f);
    vca.setAttack (30.0f);
    vca.setRelease (100.0f);
    vca.setSlowRelease (2400.0f);
    vca.setRatio (4.0f);
    vca.setThreshold (-18.0f);
    vca.setMakeupGain (1.1220185f);
    vca.setAutoRelease (true);

    const auto& s = vca.getState();
    EXPECT_EQ (s.attackCoefficient, timeCoefficient (30.0f, 48000.0f));
    EXPECT_EQ (s.releaseCoefficient, timeCoefficient (100.0f, 48000.0f));
    EXPECT_EQ (s.slowReleaseCoefficient, timeCoefficient (2400.0f, 48000.0f));
    EXPECT_EQ (s.ratio, 4.0f);
    EXPECT_EQ (s.ratioSmoother.target, 4.0f);
    // The ratio setter moves only the smoother's target; current stays at the default 2 until
    // pairs are processed.
    EXPECT_EQ (s.ratioSmoother.current, 2.0f);
    EXPECT_EQ (s.threshold, -18.0f);
    EXPECT_EQ (s.thresholdSmoother.target, -18.0f);
    // With the default knee width of 0, both knee edges sit on the threshold.
    EXPECT_EQ (s.kneeLow, -18.0f);
    EXPECT_EQ (s.kneeHigh, -18.0f);
    EXPECT_EQ (s.makeupGainSmoother.target, 1.1220185f);
    EXPECT_TRUE (s.autoReleaseEnabled);
}

TEST (VcaCompressor, PrepareRestartsCrestStatisticsButKeepsBothEnvelopes)
{
    Vca<float> vca;
    configureLikeThePlugin (vca, 44100.0f, -30.0f);

    // Runs of 400 pairs alternate between 0.9 and 0.1, building reduction in both envelopes and a
    // non-zero mean for the crest statistics.
    for (int i = 0; i < 8000; ++i)
    {
        float left = pairAt (i, (i / 400) % 2 == 0 ? 0.9f : 0.1f), right = left;
        vca.processStereo (left, right, 0.0f);
    }

    // A copy of the state, whereas after is a reference that keeps following the live state
    // through the later processing.
    const auto before = vca.getState();
    ASSERT_GT (before.envelope, 1.0f);
    ASSERT_GT (before.slowEnvelope, 1.0f);
    ASSERT_GT (before.meanSquared, 0.0f);

    // A new rate recomputes the averaging and smoother coefficients and clears the crest
    // statistics, but leaves the envelopes, the attack and release coefficients and the smoothed
    // threshold as they were.
    vca.prepare (88200.0f);
    const auto& after = vca.getState();

    EXPECT_EQ (after.sampleRate, 88200.0f);
    EXPECT_EQ (after.peakSquared, 0.0f);
    EXPECT_EQ (after.meanSquared, 0.0f);
    EXPECT_EQ (after.averageCoefficient, timeCoefficient (200.0f, 88200.0f));
    EXPECT_EQ (after.ratioSmoother.coefficient, timeCoefficient (30.0f, 88200.0f));
    EXPECT_EQ (after.thresholdSmoother.coefficient, timeCoefficient (30.0f, 88200.0f));
    EXPECT_EQ (after.makeupGainSmoother.coefficient, timeCoefficient (20.0f, 88200.0f));
    EXPECT_EQ (after.spareGainSmoother.coefficient, timeCoefficient (20.0f, 88200.0f));
    EXPECT_EQ (after.envelope, before.envelope);
    EXPECT_EQ (after.slowEnvelope, before.slowEnvelope);
    EXPECT_EQ (after.attackCoefficient, before.attackCoefficient);
    EXPECT_EQ (after.releaseCoefficient, before.releaseCoefficient);
    EXPECT_EQ (after.thresholdSmoother.current, before.thresholdSmoother.current);

    // Until a pair that is not silent, there is no mean to measure a crest against.
    for (int i = 0; i < 10; ++i)
    {
        float left = 0.0f, right = 0.0f;
        vca.processStereo (left, right, 0.0f);
        // The held envelope still gives reduction in silence, while the release stays frozen
        // because the cleared statistics give no crest.
        ASSERT_LT (vca.getGainReductionDb(), 0.0f);
        EXPECT_EQ (after.releaseCoefficient, before.releaseCoefficient);
    }

    float left = 0.05f, right = 0.05f;
    // The first non-silent pair gives a mean, and with it a new program-dependent release.
    vca.processStereo (left, right, 0.0f);
    EXPECT_NE (after.releaseCoefficient, before.releaseCoefficient);
}

TEST (VcaCompressor, ProgramDependentReleaseStaysWithin12And2400Ms)
{
    const float rate = 44100.0f;
    // The release must stay between 2400 ms, the smallest coefficient, and 12 ms, the largest.
    const float slowest = timeCoefficient (2400.0f, rate);
    const float fastest = timeCoefficient (12.0f, rate);

    struct Case
    {
        const char* name;
        float thresholdDb;
        std::function<float (int)> signal;
        int pairs;
        float expectedCoefficient;   // 0: only the range is checked
    };

    // A seeded linear congruential generator captured by reference, so the drum signal is
    // deterministic and advances one step per call.
    unsigned noise = 99u;
    auto drums = [&noise] (int i)
    {
        noise = noise * 1664525u + 1013904223u;
        // Each hit decays as exp(−0.0015 n) over 11025 pairs, a quarter second at 44100 Hz, then
        // restarts at full level.
        const float hit = std::exp (-0.0015f * static_cast<float> (i % 11025));
        // noise >> 8 keeps 24 bits, 0 to 16777215; dividing by 8388608 gives 0 to just under 2, so
        // the sample lies in [−1, 1) times the decay.
        return hit * (static_cast<float> (noise >> 8) / 8388608.0f - 1.0f);
    };

    // A constant magnitude far over threshold has a crest near 0 dB and must settle on the slowest
    // release. A full-scale click before 0.0032, about −49.9 dB and just over the −50 dB
    // threshold, leaves a large crest and the fastest release. The drums only need to stay in
    // range.
    const Case cases[] {
        { "deep reduction, constant magnitude", -40.0f, [] (int i) { return pairAt (i, 0.5f); }, 20000, slowest },
        { "one click, then just over the threshold", -50.0f,
          [] (int i) { return i == 0 ? 1.0f : pairAt (i, 0.0032f); }, 40, fastest },
        { "drum-like bursts", -24.0f, drums, 88200, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Vca<float> vca;
        configureLikeThePlugin (vca, rate, c.thresholdDb);
        bool changed = false;

        for (int i = 0; i < c.pairs; ++i)
        {
            float left = c.signal (i), right = left;
            vca.processStereo (left, right, 0.0f);
            const float coefficient = vca.getState().releaseCoefficient;
            // Records whether the release ever left the configured 100 ms, so a release that never
            // adapts fails.
            changed = changed || coefficient != timeCoefficient (100.0f, rate);
            // Checked on every pair, not only at the end, so even a momentary step outside 12 to
            // 2400 ms fails.
            ASSERT_GE (coefficient, slowest) << "pair " << i;
            ASSERT_LE (coefficient, fastest) << "pair " << i;
        }

        EXPECT_TRUE (changed);

        if (c.expectedCoefficient != 0.0f)
        {
            EXPECT_LT (vca.getGainReductionDb(), 0.0f);
            EXPECT_EQ (vca.getState().releaseCoefficient, c.expectedCoefficient);
        }
    }
}

TEST (VcaCompressor, ConstantMagnitudeGetsAboutOneSecondPerDbOfRelease)
{
    // Crest factor just above 0 dB, so the release time is close to 1000 ms per dB of reduction.
    const float rate = 44100.0f;
    Vca<float> vca;
    // The threshold puts the asserted reduction near 1 dB: 0.5 is about −6.02 dB, 1.33 dB over
    // −7.35, and a 4:1 ratio removes 1.33 × 0.75 ≈ 1.0 dB.
    configureLikeThePlugin (vca, rate, -7.35f);

    for (int i = 0; i < 44100; ++i)
    {
        float left = pairAt (i, 0.5f), right = -left;
        vca.processStereo (left, right, 0.0f);
    }

    const double reductionDb = -vca.getGainReductionDb();
    ASSERT_NEAR (reductionDb, 1.0, 0.01);
    // About 1000 ms per dB of reduction, within 10 ms, read back from the coefficient with
    // releaseMsOf.
    EXPECT_NEAR (releaseMsOf (vca.getState().releaseCoefficient, rate), 1000.0 * reductionDb, 10.0);
}

TEST (VcaCompressor, ZeroDbCrestFactorKeepsTheLastRelease)
{
    // At a rate of 1 Hz the 200 ms crest statistics follow at once, so a constant magnitude
    // makes peak and mean equal: a crest factor of exactly 0 dB.
    Vca<float> vca;
    // The release is set at 44100 Hz, and prepare keeps the release coefficient, so configured
    // still holds after switching to 1 Hz.
    vca.prepare (44100.0f);
    vca.setAutoRelease (true);
    vca.setRatio (4.0f);
    vca.setThreshold (-30.0f);
    vca.setRelease (100.0f);
    const float configured = vca.getState().releaseCoefficient;

    vca.prepare (1.0f);
    // At 1 Hz, 4.6051702 / (200 · 0.001) ≈ 23, and 1 − e^−23 rounds to exactly 1 in float, so the
    // averaging follows each pair at once.
    ASSERT_EQ (vca.getState().averageCoefficient, 1.0f);

    for (int i = 0; i < 200; ++i)
    {
        float left = pairAt (i, 0.25f), right = left;
        vca.processStereo (left, right, 0.0f);
        ASSERT_EQ (vca.getState().peakSquared, vca.getState().meanSquared);
    }

    // Deep reduction shows the compressor really was working while the release stayed put.
    EXPECT_LT (vca.getGainReductionDb(), -10.0f);
    EXPECT_EQ (vca.getState().releaseCoefficient, configured);
}

TEST (VcaCompressor, SlowEnvelopeRisesAtOnceAndFallsWithTheSlowRelease)
{
    const float rate = 44100.0f;
    Vca<float> vca;
    configureLikeThePlugin (vca, rate, -20.0f);
    // An attack of 0 lets the envelope jump to its new reduction within one pair.
    vca.setAttack (0.0f);
    vca.setRatio (2.0f);   // already the smoothed value, so the target is settled at once

    for (int i = 0; i < 20000; ++i)   // let the threshold settle
    {
        float left = 0.0f, right = 0.0f;
        vca.processStereo (left, right, 0.0f);
    }

    // A full-scale pair is 20 dB over the −20 dB threshold, and a 2:1 ratio makes that 10 dB, the
    // value the slow envelope must reach at once.
    float left = 1.0f, right = 1.0f;
    vca.processStereo (left, right, 0.0f);
    const float peak = vca.getState().slowEnvelope;
    EXPECT_NEAR (peak, 10.0f, 1.0e-4f);
    EXPECT_EQ (peak, vca.getState().envelope);

    const int silentPairs = 44100;

    for (int i = 0; i < silentPairs; ++i)
    {
        left = right = 0.0f;
        vca.processStereo (left, right, 0.0f);
    }

    // The slow envelope decays by a factor of (1 − c) per pair, c being the 2400 ms coefficient;
    // this is computed in double and compared within 0.1%.
    const double expected = peak * std::pow (1.0 - static_cast<double> (timeCoefficient (2400.0f, rate)), silentPairs);
    EXPECT_NEAR (vca.getState().slowEnvelope, expected, expected * 1.0e-3);
    EXPECT_LT (vca.getState().envelope, vca.getState().slowEnvelope);   // the mix keeps it out of the output
}

TEST (VcaCompressor, ReportedReductionIsExactlyTheAppliedOne)
{
    for (const bool autoRelease : { false, true })
    {
        SCOPED_TRACE (autoRelease ? "program-dependent release" : "fixed release");
        Vca<float> vca;
        // A high rate and 100000 pairs give many bursts; both release modes must keep the reported
        // and applied reduction identical.
        configureLikeThePlugin (vca, 176400.0f, -20.0f);
        vca.setAutoRelease (autoRelease);

        unsigned noise = 7u;
        float deepest = 0.0f;

        for (int i = 0; i < 100000; ++i)
        {
            noise = noise * 1664525u + 1013904223u;
            // Every third run of 5000 pairs is loud at 0.8 and the rest quiet at 0.03, so
            // reduction both builds and releases.
            const float burst = (i / 5000) % 3 == 0 ? 0.8f : 0.03f;
            const float inLeft = burst * (static_cast<float> (noise >> 8) / 8388608.0f - 1.0f);
            // Right is half of left plus a 0.01 offset, so the channels differ yet must receive
            // the same gain.
            const float inRight = 0.5f * inLeft + 0.01f;
            float left = inLeft, right = inRight;
            vca.processStereo (left, right, 0.0f);

            const float reported = vca.getGainReductionDb();
            ASSERT_LE (reported, 0.0f);
            const float gain = std::pow (10.0f, reported / 20.0f);   // make-up stays at 1 here
            // Exact float equality: each output must be its input times 10^(reported/20) bit for
            // bit, so the reported value is the very one applied.
            ASSERT_EQ (left, inLeft * gain) << "pair " << i;
            ASSERT_EQ (right, inRight * gain) << "pair " << i;
            deepest = std::min (deepest, reported);
        }

        // Rules out a pass that never compressed, where a gain of 1 would match trivially.
        EXPECT_LT (deepest, -5.0f);
    }
}

namespace
{
// One input pair with the outputs, reported reduction and release coefficient expected after
// processing it.
struct GoldenPair
{
    float left, right, sidechain;
    bool sidechainEnabled;
    float outLeft, outRight, gainReductionDb, releaseCoefficient;
};

// Generated by tools/compressor_golden.py, an independent re-computation in Python that rounds
// every operation to single precision. Settings: prepare (1000), attack 5 ms, ratio 4,
// program-dependent release on, release 40 ms, slow release 400 ms, threshold -10 dB, make-up
// 1.5; the last four pairs run in sidechain mode. Transcendental functions there are
// double-then-rounded, so results may differ by an ulp or two from the C library's float
// functions; anything more means a step changed.
const GoldenPair vcaGolden[] {
    { 0.9f, 0.8f, 0.0f, false, 0.99211067f, 0.88187623f, -0.0038649167f, 0.31870794f },
    { -0.95f, 0.9f, 0.0f, false, -1.0361285f, 0.98159546f, -0.71705645f, 0.09075856f },
    { 0.7f, -0.6f, 0.0f, false, 0.81134f, -0.6954343f, -0.6519774f, 0.09289372f },
    { 0.2f, 0.1f, 0.0f, false, 0.24306294f, 0.12153147f, -0.5914128f, 0.10156739f },
    { 0.05f, 0.04f, 0.0f, false, 0.063112944f, 0.050490353f, -0.53134453f, 0.11234599f },
    { 0.8f, 0.85f, 0.0f, false, 0.8722067f, 0.9267196f, -2.0117102f, 0.028140187f },
    { 0.02f, -0.03f, 0.0f, false, 0.022360243f, -0.03354036f, -1.9551003f, 0.028940737f },
    { 0.0f, 0.0f, 0.0f, false, 0.0f, 0.0f, -1.8985182f, 0.029790282f },
    { 0.0f, 0.0f, 0.0f, false, 0.0f, 0.0f, -1.8419608f, 0.030690849f },
    { 0.6f, 0.6f, 0.0f, false, 0.67455155f, 0.67455155f, -2.2100818f, 0.024460614f },
    { 0.6f, -0.6f, 0.0f, false, 0.65703154f, -0.65703154f, -2.5000446f, 0.020727277f },
    { 0.6f, 0.6f, 0.0f, false, 0.6427356f, 0.6427356f, -2.7395744f, 0.018173456f },
    { 0.1f, 0.05f, 0.0f, false, 0.108214445f, 0.054107223f, -2.689787f, 0.018495142f },
    { -0.99f, -0.9f, 0.0f, false, -0.8471605f, -0.7701459f, -4.75918f, 0.010501325f },
    { 0.3f, 0.2f, 0.0f, false, 0.25891083f, 0.17260723f, -4.7092023f, 0.010552466f },
    { 0.25f, 0.3f, 0.0f, false, 0.21747242f, 0.2609669f, -4.6595087f, 0.01059109f },
    { 0.01f, 0.0f, 0.0f, false, 0.008763653f, 0.0f, -4.6101594f, 0.010703862f },
    { 0.5f, 0.45f, 0.0f, false, 0.44011647f, 0.3961048f, -4.583864f, 0.010541916f },
    { 0.4f, 0.4f, 0.0f, false, 0.35396504f, 0.35396504f, -4.5472913f, 0.010471761f },
    { 0.001f, 0.002f, 0.0f, false, 0.00089054846f, 0.0017810969f, -4.4996734f, 0.01058197f },
    { 0.3f, 0.2f, 0.95f, true, 0.22762735f, 0.15175156f, -5.8967323f, 0.007913053f },
    { -0.4f, 0.1f, 0.9f, true, -0.29084116f, 0.07271029f, -6.2716193f, 0.0070027113f },
    { 0.6f, -0.6f, 0.0f, true, 0.43866327f, -0.43866327f, -6.227701f, 0.007051885f },
    { 0.1f, 0.3f, 0.5f, true, 0.07334045f, 0.22002138f, -6.2034187f, 0.00695163f },
};
} // namespace

TEST (VcaCompressor, MatchesIndependentlyComputedGoldenValues)
{
    // These settings must match the ones listed with vcaGolden; changing any of them invalidates
    // every row.
    Vca<float> vca;
    vca.prepare (1000.0f);
    vca.setAttack (5.0f);
    vca.setRatio (4.0f);
    vca.setAutoRelease (true);
    vca.setRelease (40.0f);
    vca.setSlowRelease (400.0f);
    vca.setThreshold (-10.0f);
    vca.setMakeupGain (1.5f);

    int index = 0;

    // Rows run in order on one compressor, so each expectation also depends on the state every
    // earlier row left.
    for (const auto& g : vcaGolden)
    {
        SCOPED_TRACE (testing::Message() << "pair " << index++);
        // Sidechain mode is switched per row before processing; only the last four rows enable it.
        vca.setSidechainEnabled (g.sidechainEnabled);
        float left = g.left, right = g.right;
        vca.processStereo (left, right, g.sidechain);

        // EXPECT_FLOAT_EQ allows four units in the last place, enough for the rounding differences
        // described with the table.
        EXPECT_FLOAT_EQ (left, g.outLeft);
        EXPECT_FLOAT_EQ (right, g.outRight);
        EXPECT_FLOAT_EQ (vca.getGainReductionDb(), g.gainReductionDb);
        EXPECT_FLOAT_EQ (vca.getState().releaseCoefficient, g.releaseCoefficient);
    }
}
