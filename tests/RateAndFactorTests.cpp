/*
 * Runs two parameterised checks over every pairing of six host rates and the four oversampling
 * choices, which makes 24 cases. One check runs the whole processor on a quiet 1 kHz sine and
 * expects its level within 3 dB and no DC. The other builds the mud cut filter straight from
 * FilterDesigns at the oversampled rate and feeds it a DC step. The factor is 1 << os, so os 3 at
 * 192 kHz designs at 1,536,000 Hz.
 */
#include "ProcessorTestHelpers.h"
#include "processor/FilterDesigns.h"
#include "processor/ParameterIds.h"

#include <gtest/gtest.h>

// Every host rate at every oversampling factor: the filters that run at the oversampled rate
// have their poles closest to the unit circle at the highest internal rates.
namespace
{
struct RateAndFactor
{
    double rate;
    int os;
};

// Six rates times os values 0 to 3 give the 24 cases.
std::vector<RateAndFactor> everyRateAndFactor()
{
    std::vector<RateAndFactor> cases;

    for (const auto rate : { 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 })
        for (int os = 0; os < 4; ++os)
            cases.push_back ({ rate, os });

    return cases;
}

// Lets gtest print a case as "48000 Hz, os 2" in failure messages instead of raw bytes.
void PrintTo (const RateAndFactor& c, std::ostream* stream)
{
    *stream << c.rate << " Hz, os " << c.os;
}

struct RateAndFactorTest : ::testing::TestWithParam<RateAndFactor>
{
};

// The same sine is written to both channels.
juce::AudioBuffer<float> sine (double rate, float peak, double frequency, int numSamples)
{
    juce::AudioBuffer<float> audio (2, numSamples);

    for (int i = 0; i < numSamples; ++i)
    {
        const auto value = peak * static_cast<float> (std::sin (2.0 * juce::MathConstants<double>::pi * frequency * i / rate));
        audio.setSample (0, i, value);
        audio.setSample (1, i, value);
    }

    return audio;
}

// Squares are summed in double over [start, start + length).
double rms (const juce::AudioBuffer<float>& audio, int channel, int start, int length)
{
    double sum = 0.0;

    for (int i = start; i < start + length; ++i)
        sum += juce::square (static_cast<double> (audio.getSample (channel, i)));

    return std::sqrt (sum / length);
}

// The average sample value over the window, which is the DC content a test checks.
double mean (const juce::AudioBuffer<float>& audio, int channel, int start, int length)
{
    double sum = 0.0;

    for (int i = start; i < start + length; ++i)
        sum += audio.getSample (channel, i);

    return sum / length;
}
} // namespace

TEST_P (RateAndFactorTest, QuietSineKeepsItsLevelAndGainsNoDc)
{
    const auto [rate, os] = GetParam();
    ProcessorHarness host;
    host.set (ParameterIds::oversampling, static_cast<float> (os));
    host.prepare (rate, 512);

    // Half a second to settle, then half a second (a whole number of cycles) to measure.
    const auto half = static_cast<int> (rate / 2);
    // -30 dB is a peak of about 0.0316, quiet enough to keep level-dependent stages close to
    // unity.
    const auto peak = juce::Decibels::decibelsToGain (-30.0f);
    const auto input = sine (rate, peak, 1000.0, 2 * half);
    auto output = input;
    host.process (output, { 512 });

    ASSERT_TRUE (allFinite (output));

    for (int channel = 0; channel < 2; ++channel)
    {
        // Compares RMS over the second half only, after settling. The gain ratio is converted to
        // dB, so a reading of 0 means unchanged level.
        const auto levelChange = juce::Decibels::gainToDecibels (rms (output, channel, half, half) / rms (input, channel, half, half));
        EXPECT_NEAR (levelChange, 0.0, 3.0) << "channel " << channel;
        EXPECT_LT (std::abs (mean (output, channel, half, half)), 1.0e-5) << "channel " << channel;
    }
}

TEST_P (RateAndFactorTest, MudCutAsTheChainDesignsItRejectsADcStep)
{
    const auto [rate, os] = GetParam();

    for (const auto corner : { 20.0f, 80.0f })
    {
        SCOPED_TRACE (testing::Message() << "corner " << corner << " Hz");
        // SCOPED_TRACE tags any failure with the corner, and processSample is fed channel 0 only.
        DoubleFilterPair mudCut (FilterDesigns::mudCut (rate * (1 << os), corner));

        // Half a second at the oversampled rate is dozens of the filter's time constants.
        const auto numSamples = static_cast<int> (rate * (1 << os) / 2);
        // Starts at the step height, so an empty loop would fail the final check.
        float last = 1.0f;

        for (int i = 0; i < numSamples; ++i)
        {
            last = mudCut.processSample (0, 1.0f);
            ASSERT_TRUE (std::isfinite (last)) << "sample " << i;
            // A bound of 2 allows the overshoot at the step while catching a filter that grows.
            ASSERT_LE (std::abs (last), 2.0f) << "sample " << i;
        }

        // By the end of the step the output must have decayed to essentially nothing, since DC is
        // fully rejected.
        EXPECT_LT (std::abs (last), 1.0e-6f);
    }
}

// Names instances such as "48000Hz_os2". The rate is cast to int so that no decimal point appears
// in the name.
INSTANTIATE_TEST_SUITE_P (EveryRateAndFactor,
                          RateAndFactorTest,
                          ::testing::ValuesIn (everyRateAndFactor()),
                          [] (const auto& testInfo) { return std::to_string (static_cast<int> (testInfo.param.rate)) + "Hz_os" + std::to_string (testInfo.param.os); });
