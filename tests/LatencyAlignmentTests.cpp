#include "ProcessorTestHelpers.h"
#include "processor/ParameterIds.h"

#include <gtest/gtest.h>

// Whatever path runs - the chain, the power switch or the host's bypass - the audio comes out
// as late as the latency the plug-in reports, so a compensating host keeps the track in time.
namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 512;
constexpr int impulsePosition = 3000; // in the sixth block, well after any start-up

enum class Path { dryMix, mainPower, hostBypass };

const char* describe (Path path)
{
    return path == Path::dryMix ? "dry mix" : path == Path::mainPower ? "main power" : "host bypass";
}

void usePath (ProcessorHarness& host, Path path)
{
    host.set (ParameterIds::wetDry, 0.0f);
    host.set (ParameterIds::mainPower, path == Path::mainPower ? 1.0f : 0.0f);
}

/** Processes from `start` on in blocks, through processBlockBypassed for the host's bypass. */
void run (ProcessorHarness& host, juce::AudioBuffer<float>& audio, Path path, int start = 0, int size = blockSize)
{
    juce::AudioBuffer<float> rest (audio.getArrayOfWritePointers(), audio.getNumChannels(), start, audio.getNumSamples() - start);
    host.process (rest, { size }, path == Path::hostBypass);
}

juce::AudioBuffer<float> impulse (int numChannels, int numSamples)
{
    juce::AudioBuffer<float> audio (numChannels, numSamples);
    audio.clear();

    for (int channel = 0; channel < numChannels; ++channel)
        audio.setSample (channel, impulsePosition, 1.0f);

    return audio;
}

/** Where the impulse response's energy sits on average: its delay at low frequencies, which is
    what the oversampling latency describes, wherever the filters put the tallest sample. */
double centreOfImpulse (const juce::AudioBuffer<float>& audio, int channel)
{
    double weighted = 0.0, sum = 0.0;

    for (int i = impulsePosition; i < audio.getNumSamples(); ++i)
    {
        weighted += (i - impulsePosition) * static_cast<double> (audio.getSample (channel, i));
        sum += audio.getSample (channel, i);
    }

    return weighted / sum;
}
} // namespace

TEST (LatencyAlignment, ImpulseComesOutOnTheReportedLatencyOnEveryPath)
{
    for (const auto channels : { 1, 2 })
        for (int os = 0; os < 4; ++os)
            for (const auto path : { Path::dryMix, Path::mainPower, Path::hostBypass })
            {
                SCOPED_TRACE (testing::Message() << channels << " channels, os " << os << ", " << describe (path));
                ProcessorHarness host (channels);
                host.set (ParameterIds::oversampling, static_cast<float> (os));
                usePath (host, path);
                host.prepare (rate, blockSize);
                const auto latency = host.processor.getLatencySamples();

                const auto input = impulse (channels, 8192);
                auto output = input;
                run (host, output, path);

                if (path == Path::dryMix)
                {
                    // The oversampling filters delay by a fraction more than the whole samples reported.
                    for (int channel = 0; channel < channels; ++channel)
                    {
                        EXPECT_GE (centreOfImpulse (output, channel), latency) << "channel " << channel;
                        EXPECT_LT (centreOfImpulse (output, channel), latency + 1) << "channel " << channel;
                    }
                }
                else
                {
                    EXPECT_EQ (maxDifference (output, delayedBy (input, latency)), 0.0f);
                }

                if (os > 0)
                {
                    EXPECT_GT (latency, 0);
                }
            }
}

TEST (LatencyAlignment, SwitchingMidStreamContinuesTheInputWithoutAGap)
{
    for (int os = 1; os < 4; ++os)
        for (const auto path : { Path::mainPower, Path::hostBypass })
        {
            SCOPED_TRACE (testing::Message() << "os " << os << ", " << describe (path));
            ProcessorHarness host;
            host.set (ParameterIds::oversampling, static_cast<float> (os));
            host.set (ParameterIds::crush, 8.0f);
            host.prepare (rate, blockSize);
            const auto latency = host.processor.getLatencySamples();

            // The chain runs for a while, then the switch or the host's bypass takes over.
            const auto input = makeTestSignal (2, 8 * blockSize, rate);
            auto output = input;
            constexpr int switchAt = 4 * blockSize;
            juce::AudioBuffer<float> before (output.getArrayOfWritePointers(), 2, 0, switchAt);
            host.process (before, { blockSize });

            const auto meterBefore = host.processor.meterValues[5].load();

            if (path == Path::mainPower)
                host.set (ParameterIds::mainPower, 1.0f);

            run (host, output, path, switchAt);

            const auto expected = delayedBy (input, latency);

            EXPECT_EQ (maxDifference (output, expected, switchAt), 0.0f);

            EXPECT_EQ (host.processor.meterValues[5].load(), meterBefore);
        }
}

TEST (LatencyAlignment, OversamplingChangedWhileSwitchedOffMovesTheDelayWithTheLatency)
{
    for (const auto path : { Path::mainPower, Path::hostBypass })
    {
        SCOPED_TRACE (describe (path));
        ProcessorHarness host;
        host.set (ParameterIds::oversampling, 1.0f);
        usePath (host, path);
        host.prepare (rate, blockSize);
        const auto latencyBefore = host.processor.getLatencySamples();

        auto first = makeTestSignal (2, 2 * blockSize, rate);
        run (host, first, path);

        host.set (ParameterIds::oversampling, 3.0f);
        const auto input = impulse (2, 8192);
        auto output = input;
        run (host, output, path);

        const auto latency = host.processor.getLatencySamples();
        EXPECT_NE (latency, latencyBefore);
        EXPECT_EQ (maxDifference (output, delayedBy (input, latency)), 0.0f);
    }
}

TEST (LatencyAlignment, DelayHoldsWithoutPreparationAndForBlocksLongerThanAnnounced)
{
    for (const auto path : { Path::mainPower, Path::hostBypass })
    {
        SCOPED_TRACE (describe (path));

        // Never prepared: the first block prepares for itself.
        ProcessorHarness unprepared;
        unprepared.set (ParameterIds::oversampling, 2.0f);
        usePath (unprepared, path);
        const auto input = impulse (2, 8192);
        auto output = input;
        run (unprepared, output, path, 0, 4096);
        EXPECT_GT (unprepared.processor.getLatencySamples(), 0);
        EXPECT_EQ (maxDifference (output, delayedBy (input, unprepared.processor.getLatencySamples())), 0.0f);

        // Prepared for 64 samples, sent 3000 at a time.
        ProcessorHarness host;
        host.set (ParameterIds::oversampling, 3.0f);
        usePath (host, path);
        host.prepare (rate, 64);
        output = input;
        run (host, output, path, 0, 3000);
        EXPECT_EQ (maxDifference (output, delayedBy (input, host.processor.getLatencySamples())), 0.0f);
    }
}
