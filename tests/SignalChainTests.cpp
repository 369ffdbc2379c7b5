/*
 * Runs the whole processor through ProcessorHarness at 48 kHz, with 512-sample blocks unless a
 * test says otherwise. Reference results come from separate JUCE oversamplers built with the same
 * settings in both helpers: half-band polyphase IIR, maximum quality, and no integer latency. The
 * tests cover the power switch, the dry share, width, latency reporting and the thread it comes
 * from, slicing of long blocks, unprepared and extreme use, and the level followers and meters.
 */
#include "ProcessorTestHelpers.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 512;

// AudioBuffer does not clear new memory, so clear() is what makes this silent.
juce::AudioBuffer<float> silence (int numChannels, int numSamples)
{
    juce::AudioBuffer<float> audio (numChannels, numSamples);
    audio.clear();
    return audio;
}

/** The up- and down-sampling round trip of the chain, scaled by a share, built from separate
    oversamplers that see the same history as the processor's. */
juce::AudioBuffer<float> oversamplingRoundTrip (const juce::AudioBuffer<float>& input, int os, float inputGain, float share, int warmUpSamples)
{
    const auto numChannels = static_cast<size_t> (input.getNumChannels());
    using Oversampling = juce::dsp::Oversampling<float>;
    // Factor 2^os; up supplies the upsampled signal, and down turns the scaled result back to the
    // host rate.
    Oversampling up (numChannels, static_cast<size_t> (os), Oversampling::filterHalfBandPolyphaseIIR, true, false);
    Oversampling down (numChannels, static_cast<size_t> (os), Oversampling::filterHalfBandPolyphaseIIR, true, false);
    up.initProcessing (blockSize);
    down.initProcessing (blockSize);

    auto warmUp = silence (input.getNumChannels(), warmUpSamples);
    auto output = input;
    // Input gain is applied before oversampling, matching where the test expects the dry path to
    // take its signal.
    output.applyGain (inputGain);

    for (auto* audio : { &warmUp, &output })
        for (int start = 0; start < audio->getNumSamples(); start += blockSize)
        {
            juce::dsp::AudioBlock<float> block (*audio, static_cast<size_t> (start));
            // The last block may be shorter than blockSize.
            block = block.getSubBlock (0, static_cast<size_t> (juce::jmin (blockSize, audio->getNumSamples() - start)));
            auto upSampled = up.processSamplesUp (block);
            // This pass runs only to give down an oversampled buffer of the right length. Its
            // content is replaced on the next line, so the downsampled result is share times the
            // round trip of the gained input.
            auto wet = down.processSamplesUp (block);
            wet.copyFrom (upSampled);
            wet.multiplyBy (share);
            down.processSamplesDown (block);
        }

    return output;
}

// Records the reported latency and the calling thread only when details.latencyChanged is set.
// Other processor changes are ignored.
struct LatencyRecorder : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}

    void audioProcessorChanged (juce::AudioProcessor* processor, const ChangeDetails& details) override
    {
        if (details.latencyChanged)
        {
            reports.push_back (processor->getLatencySamples());
            threads.push_back (std::this_thread::get_id());
        }
    }

    std::vector<int> reports;
    std::vector<std::thread::id> threads;
};

// The latency a 2^os oversampler with the chain's settings adds. os 0 gives 0, as a later test
// checks.
int oversamplerLatency (int os)
{
    juce::dsp::Oversampling<float> reference (2, static_cast<size_t> (os), juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, false);
    return static_cast<int> (reference.getLatencyInSamples());
}
} // namespace

// After a warm-up at crush 8, main power is set to 1 and oversampling to factor 8 between blocks.
// The output must be the input delayed by exactly that oversampler's latency, bit for bit, and no
// meter may move.
TEST (SignalChain, MainPowerDelaysTheInputByTheLatencyLeavesMetersUntouchedAndTakesUpOversampling)
{
    ProcessorHarness host;
    host.set (ParameterIds::crush, 8.0f);
    host.prepare (rate, blockSize);

    auto warmUp = makeTestSignal (2, 4096, rate);
    host.process (warmUp, { blockSize });

    std::array<float, 8> metersBefore {};
    for (size_t i = 0; i < metersBefore.size(); ++i)
        metersBefore[i] = host.processor.meterValues[i].load();
    // Meter 5 must be non-zero before the switch, so that "untouched" below means something.
    ASSERT_GT (metersBefore[5], 0.0f);

    host.set (ParameterIds::mainPower, 1.0f);
    host.set (ParameterIds::oversampling, 3.0f);

    const auto input = makeTestSignal (2, 2048, rate, 0.8f);
    auto output = input;
    // Uneven slices of 512, 100 and then 7s, to show that the delay is carried across block edges.
    host.process (output, { blockSize, 100, 7 });

    EXPECT_EQ (maxDifference (output, delayedBy (input, oversamplerLatency (3))), 0.0f);
    for (size_t i = 0; i < metersBefore.size(); ++i)
        EXPECT_EQ (host.processor.meterValues[i].load(), metersBefore[i]) << "meter " << i;

    EXPECT_EQ (host.processor.getLatencySamples(), oversamplerLatency (3));
}

TEST (SignalChain, DryShareIsTheOversamplingRoundTripOfTheGainedInput)
{
    // expectedShare is 1 minus wetDry/100; for example, wet 25 leaves a 0.75 dry share. The wet-0
    // rows show that output gains of 0, -12 and -3 dB leave the dry path untouched.
    struct Case { int channels; int os; float wetDry; float outputGain; float expectedShare; float tolerance; };

    // In mono the path is bit-exact; in stereo the neutral width stage may round.
    const Case cases[] {
        { 1, 0, 0.0f, 0.0f, 1.0f, 0.0f },    { 1, 1, 0.0f, -12.0f, 1.0f, 0.0f },
        { 1, 2, 50.0f, -100.0f, 0.5f, 0.0f }, { 1, 3, 25.0f, -100.0f, 0.75f, 0.0f },
        { 2, 0, 0.0f, 0.0f, 1.0f, 2.0e-6f }, { 2, 2, 0.0f, -3.0f, 1.0f, 2.0e-6f },
        { 2, 1, 50.0f, -100.0f, 0.5f, 2.0e-6f }, { 2, 3, 75.0f, -100.0f, 0.25f, 2.0e-6f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.channels << " channels, os " << c.os << ", wet " << c.wetDry);

        ProcessorHarness host (c.channels);
        host.set (ParameterIds::oversampling, static_cast<float> (c.os));
        host.set (ParameterIds::wetDry, c.wetDry);
        host.set (ParameterIds::inputGain, -6.0f);
        host.set (ParameterIds::outputGain, c.outputGain);
        host.set (ParameterIds::heat, 1.8f);
        host.set (ParameterIds::crush, 9.0f);
        host.set (ParameterIds::boom, 12.0f);
        host.prepare (rate, blockSize);

        // Silence first, so every gain has finished its ramp from the prepared state.
        constexpr int warmUpSamples = 4 * blockSize;
        auto warmUp = silence (c.channels, warmUpSamples);
        host.process (warmUp, { blockSize });

        const auto input = makeTestSignal (c.channels, 8 * blockSize, rate);
        auto output = input;
        host.process (output, { blockSize });

        // The gain is read back from the stored parameter value, so any snapping to the
        // parameter's range is included in the reference.
        const auto gain = juce::Decibels::decibelsToGain (host.processor.apvts->getRawParameterValue (ParameterIds::inputGain)->load());
        const auto expected = oversamplingRoundTrip (input, c.os, gain, c.expectedShare, warmUpSamples);

        EXPECT_LE (maxDifference (output, expected), c.tolerance);
        // Guards against a silent output that would match a near-zero reference too easily.
        EXPECT_GT (output.getMagnitude (0, output.getNumSamples()), 0.02f);
    }
}

// width 1 is taken as its minimum here. The two channels must then be bit-identical across slices
// of 512 and 300, and still carry signal.
TEST (SignalChain, WidthAtItsMinimumFoldsToMono)
{
    ProcessorHarness host;
    host.set (ParameterIds::width, 1.0f);
    host.set (ParameterIds::oversampling, 1.0f);
    host.prepare (rate, blockSize);

    auto audio = makeTestSignal (2, 4096, rate);
    host.process (audio, { blockSize, 300 });

    for (int i = 0; i < audio.getNumSamples(); ++i)
        ASSERT_EQ (audio.getSample (0, i), audio.getSample (1, i)) << "sample " << i;

    EXPECT_GT (audio.getMagnitude (0, 0, audio.getNumSamples()), 0.05f);
}

TEST (SignalChain, DefaultSettingsChangeTheSound)
{
    ProcessorHarness host;
    host.prepare (rate, blockSize);

    const auto input = makeTestSignal (2, 8192, rate);
    auto output = input;
    host.process (output, { blockSize });

    EXPECT_TRUE (allFinite (output));
    EXPECT_GT (maxDifference (output, input), 0.01f);
}

// The reported latency equals the reference for each factor. Preparing twice at the same setting
// reports only once, and an os change between blocks is reported from the thread that runs
// processBlock.
TEST (SignalChain, LatencyIsTheOversamplersAndIsReportedOnlyWhenItChanges)
{
    for (int os = 0; os < 4; ++os)
    {
        ProcessorHarness host;
        host.set (ParameterIds::oversampling, static_cast<float> (os));
        host.prepare (rate, blockSize);
        EXPECT_EQ (host.processor.getLatencySamples(), oversamplerLatency (os)) << "os " << os;
    }

    EXPECT_EQ (oversamplerLatency (0), 0);
    EXPECT_GT (oversamplerLatency (1), 0);

    ProcessorHarness host;
    LatencyRecorder recorder;
    host.processor.addListener (&recorder);
    // The listener is attached before this change, so the single report below shows that the
    // second identical prepare is silent.
    host.set (ParameterIds::oversampling, 1.0f);
    host.prepare (rate, blockSize);
    host.prepare (rate, blockSize);
    EXPECT_EQ (recorder.reports, std::vector<int> ({ oversamplerLatency (1) }));

    // An "os" change between blocks re-prepares on the audio thread, which reports the latency.
    host.set (ParameterIds::oversampling, 3.0f);
    std::thread::id audioThreadId;
    // Processing runs on its own thread so that the recorded thread id can be compared with it.
    std::thread audioThread ([&]
    {
        audioThreadId = std::this_thread::get_id();
        auto block = makeTestSignal (2, blockSize, rate);
        host.process (block, { blockSize });
    });
    // join finishes the processing before the recorder's vectors are read.
    audioThread.join();

    ASSERT_EQ (recorder.reports.size(), 2u);
    EXPECT_EQ (recorder.reports.back(), oversamplerLatency (3));
    EXPECT_EQ (recorder.threads.back(), audioThreadId);
    host.processor.removeListener (&recorder);
}

// One 3000-sample block, well past the 256 prepared, must give bit-identical output to 256-sample
// slices. The processor therefore has to split long blocks itself without changing its state
// sequence.
TEST (SignalChain, LongBlocksRunAsTheSlicesAHostCouldHaveSent)
{
    ProcessorHarness whole, sliced;

    for (auto* host : { &whole, &sliced })
    {
        host->set (ParameterIds::oversampling, 2.0f);
        host->set (ParameterIds::pop, 20.0f);
        host->set (ParameterIds::thump, 2.2f);
        host->prepare (rate, 256);
    }

    const auto input = makeTestSignal (2, 3000, rate);
    auto a = input;
    auto b = input;
    whole.process (a, { 3000 });
    sliced.process (b, { 256 });

    EXPECT_EQ (maxDifference (a, b), 0.0f);
    EXPECT_TRUE (allFinite (a));
}

// No prepare call: the first processBlock must set up the chain at the default rate, give finite,
// audible output, and report the latency for the chosen factor.
TEST (SignalChain, FirstBlockWithoutPreparationIsFinite)
{
    for (const auto channels : { 1, 2 })
        for (const auto os : { 0, 3 })
        {
            ProcessorHarness host (channels);
            host.set (ParameterIds::oversampling, static_cast<float> (os));
            auto audio = makeTestSignal (channels, 1024, 44100.0);
            host.process (audio, { 1024 });

            EXPECT_TRUE (allFinite (audio)) << channels << " os " << os;
            EXPECT_GT (audio.getMagnitude (0, audio.getNumSamples()), 0.01f) << channels << " os " << os;
            EXPECT_EQ (host.processor.getLatencySamples(), oversamplerLatency (os)) << "the first block prepares the chain itself";
        }
}

// Pushes level-heavy settings at every rate and factor. The block pattern 1, 17, 0, 333, 1500,
// then repeating 64s includes an empty block and one larger than the prepared 512.
TEST (SignalChain, AnyRateFactorAndBlockPatternStaysFinite)
{
    const double rates[] { 22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 192000.0 };

    for (const auto sampleRate : rates)
        for (int os = 0; os < 4; ++os)
        {
            SCOPED_TRACE (testing::Message() << sampleRate << " Hz, os " << os);
            ProcessorHarness host;
            host.set (ParameterIds::oversampling, static_cast<float> (os));
            host.set (ParameterIds::inputGain, 24.0f);
            host.set (ParameterIds::heat, 2.0f);
            host.set (ParameterIds::pop, 36.0f);
            host.set (ParameterIds::crush, 10.0f);
            host.set (ParameterIds::boom, 20.0f);
            host.set (ParameterIds::thump, 2.5f);
            host.set (ParameterIds::airz, 3.6f);
            host.set (ParameterIds::width, 3.6f);
            host.prepare (sampleRate, 512);

            auto audio = makeTestSignal (2, 6000, sampleRate, 0.9f);
            host.process (audio, { 1, 17, 0, 333, 1500, 64 });

            EXPECT_TRUE (allFinite (audio));
            EXPECT_GT (audio.getMagnitude (0, audio.getNumSamples()), 0.01f);
        }
}

// The follower jumps straight to a peak. After 0.1 s of silence it must sit at e^-1, about 0.368,
// within 0.002, at rates from 44.1 kHz to 352.8 kHz; for example, factor 2 runs 8820 samples.
TEST (Meters, FollowerHoldsPeaksAndFallsToOneOverEInATenthOfASecond)
{
    for (const auto factor : { 1, 2, 4, 8 })
    {
        const auto fsx = 44100.0f * static_cast<float> (factor);
        LevelFollower follower (0.1f);
        follower.prepare (fsx);

        EXPECT_EQ (follower.process (1.0f), 1.0f);

        float level = 1.0f;
        for (int i = 0; i < juce::roundToInt (0.1f * fsx); ++i)
            level = follower.process (0.0f);

        EXPECT_NEAR (level, std::exp (-1.0f), 2.0e-3f) << "factor " << factor;
    }
}

// With +18 dB of input on a 0.9-level signal, meters 5 and 7 rise above 1.0 and the other six stay
// at 0. In mono only meter 5 is written, so the 0.125 stored in meter 7 survives.
TEST (Meters, PublishChannelLevelsUnclampedAndOnlyThoseTwo)
{
    ProcessorHarness stereo;
    stereo.set (ParameterIds::inputGain, 18.0f);
    stereo.set (ParameterIds::wetDry, 0.0f);
    stereo.prepare (rate, blockSize);
    auto loud = makeTestSignal (2, 8192, rate, 0.9f);
    stereo.process (loud, { blockSize });

    EXPECT_GT (stereo.processor.meterValues[5].load(), 1.0f);
    EXPECT_GT (stereo.processor.meterValues[7].load(), 1.0f);
    for (const auto unused : { 0, 1, 2, 3, 4, 6 })
        EXPECT_EQ (stereo.processor.meterValues[static_cast<size_t> (unused)].load(), 0.0f);

    ProcessorHarness mono (1);
    mono.processor.meterValues[7].store (0.125f);
    mono.prepare (rate, blockSize);
    auto signal = makeTestSignal (1, 4096, rate);
    mono.process (signal, { blockSize });

    EXPECT_GT (mono.processor.meterValues[5].load(), 0.05f);
    EXPECT_EQ (mono.processor.meterValues[7].load(), 0.125f);
}

TEST (Meters, PreparationRestartsFollowersButKeepsPublishedValues)
{
    ProcessorHarness host;
    host.prepare (rate, blockSize);
    auto audio = makeTestSignal (2, 4096, rate);
    host.process (audio, { blockSize });

    const auto published = host.processor.meterValues[5].load();
    ASSERT_GT (published, 0.0f);

    // Preparing again does not clear the published value.
    host.prepare (rate, blockSize);
    EXPECT_EQ (host.processor.meterValues[5].load(), published);

    // A follower that kept its level would still show most of it after one silent block.
    auto quiet = silence (2, blockSize);
    host.process (quiet, { blockSize });
    EXPECT_LT (host.processor.meterValues[5].load(), published * 0.01f);
}
