/*
 * Checks that non-finite values never reach the processor's parameters or output. stateWithValue
 * builds a saved state with chosen parameter values from a fresh processor; the tests load it,
 * feed NaN, infinite or overflowing samples, or drive the processor with a seeded random mix of
 * host calls. Each test then requires finite audio, and most also require that later audio is not
 * silent.
 */
#include "ProcessorTestHelpers.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// Copies the source's parameter tree, rewrites the value property of each child whose id is in
// overrides, and serializes the tree with writeToStream; override ids missing from the tree are
// ignored.
juce::MemoryBlock stateWithValue (DazazizidAudioProcessor& source, const std::map<juce::String, float>& overrides)
{
    auto tree = source.apvts->copyState();

    for (auto child : tree)
        if (auto it = overrides.find (child.getProperty ("id").toString()); it != overrides.end())
            child.setProperty ("value", it->second, nullptr);

    juce::MemoryOutputStream stream;
    tree.writeToStream (stream);
    return stream.getMemoryBlock();
}

// Reads the parameter's un-normalised value straight from its APVTS atomic.
float raw (DazazizidAudioProcessor& processor, const char* id)
{
    return processor.apvts->getRawParameterValue (id)->load();
}
} // namespace

TEST (Hardening, NonFiniteStoredValuesKeepTheCurrentValue)
{
    constexpr auto nan = std::numeric_limits<float>::quiet_NaN();
    constexpr auto inf = std::numeric_limits<float>::infinity();

    ProcessorHarness host;
    host.set (ParameterIds::mudCut, 50.0f);
    host.set (ParameterIds::pop, 10.0f);
    host.set (ParameterIds::width, 3.0f);

    DazazizidAudioProcessor source;
    // The non-finite values go to parameters the host set to 50, 10 and 3, so keeping them is told
    // apart from taking a default; crush gets a finite 4.
    const auto damaged = stateWithValue (source, { { ParameterIds::mudCut, nan }, { ParameterIds::pop, inf }, { ParameterIds::width, -inf }, { ParameterIds::crush, 4.0f } });
    host.processor.setStateInformation (damaged.getData(), static_cast<int> (damaged.getSize()));

    EXPECT_FLOAT_EQ (raw (host.processor, ParameterIds::mudCut), 50.0f);
    EXPECT_FLOAT_EQ (raw (host.processor, ParameterIds::pop), 10.0f);
    EXPECT_FLOAT_EQ (raw (host.processor, ParameterIds::width), 3.0f);
    EXPECT_FLOAT_EQ (raw (host.processor, ParameterIds::crush), 4.0f) << "finite values are taken as they are";

    host.prepare (48000.0, 512);
    auto audio = makeTestSignal (2, 8192, 48000.0);
    host.process (audio, { 512 });
    EXPECT_TRUE (allFinite (audio));
}

TEST (Hardening, NonFiniteInputDoesNotPoisonLaterBlocks)
{
    constexpr auto nan = std::numeric_limits<float>::quiet_NaN();
    constexpr auto inf = std::numeric_limits<float>::infinity();
    constexpr int blockSize = 256;

    for (const auto channels : { 1, 2 })
        for (int os = 0; os < 4; ++os)
            for (const auto bad : { nan, inf, -inf })
            {
                SCOPED_TRACE (testing::Message() << channels << " channels, os " << os << ", input " << bad);
                ProcessorHarness host (channels);
                host.set (ParameterIds::oversampling, static_cast<float> (os));
                host.set (ParameterIds::heat, 1.5f);
                host.prepare (48000.0, blockSize);

                // Four clean blocks run before one bad sample at index 10 of channel 0. The eight
                // clean blocks after it must be finite and have a magnitude above 0.01, so the
                // chain must not fall silent either.
                auto before = makeTestSignal (channels, 4 * blockSize, 48000.0);
                host.process (before, { blockSize });

                auto poisoned = makeTestSignal (channels, blockSize, 48000.0);
                poisoned.setSample (0, 10, bad);
                host.process (poisoned, { blockSize });

                auto after = makeTestSignal (channels, 8 * blockSize, 48000.0);
                host.process (after, { blockSize });

                EXPECT_TRUE (allFinite (after));
                EXPECT_GT (after.getMagnitude (0, after.getNumSamples()), 0.01f);
                EXPECT_TRUE (std::isfinite (host.processor.meterValues[5].load()));
            }
}

TEST (Hardening, RandomHostBehaviourNeverProducesNonFiniteOutput)
{
    // A fixed seed replays the same sequence of host actions on every run.
    juce::Random random (20261214);
    ProcessorHarness host;
    auto& processor = host.processor;
    const auto& parameters = processor.getParameters();

    double sampleRate = 48000.0;
    int announced = 512;
    host.prepare (sampleRate, announced);

    juce::MemoryBlock savedState;
    processor.getStateInformation (savedState);

    juce::MidiBuffer midi;

    for (int iteration = 0; iteration < 1500; ++iteration)
    {
        // Out of 100: 0..29 moves a random parameter, 30..32 re-prepares at a random rate and
        // announced size, 33..35 restores the saved state, 36..37 saves it, 38 releases resources,
        // and 39..99 only process.
        const auto action = random.nextInt (100);

        if (action < 30)
        {
            auto* parameter = parameters[random.nextInt (parameters.size())];
            parameter->setValueNotifyingHost (random.nextFloat());
        }
        else if (action < 33)
        {
            const double rates[] { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 };
            sampleRate = rates[random.nextInt (5)];
            announced = 1 + random.nextInt (2048);
            host.prepare (sampleRate, announced);
        }
        else if (action < 36)
        {
            processor.setStateInformation (savedState.getData(), static_cast<int> (savedState.getSize()));
        }
        else if (action < 38)
        {
            processor.getStateInformation (savedState);
        }
        else if (action < 39)
        {
            processor.releaseResources();
        }

        // Lengths run from 0 to three times the announced size, so empty and oversized blocks
        // occur. Blocks also run after releaseResources with no new prepare.
        const auto blockLength = random.nextInt (announced * 3 + 1);
        auto audio = makeTestSignal (2, blockLength, sampleRate, random.nextFloat() * 2.0f);
        processor.processBlock (audio, midi);

        // ASSERT stops at the first non-finite block and names its iteration and length.
        ASSERT_TRUE (allFinite (audio)) << "iteration " << iteration << ", block " << blockLength;
    }
}

TEST (Hardening, InputThatOverflowsInTheInputGainDoesNotPoisonLaterBlocks)
{
    ProcessorHarness host;
    host.set (ParameterIds::oversampling, 2.0f);
    host.set (ParameterIds::inputGain, 24.0f);
    host.prepare (48000.0, 256);

    auto before = makeTestSignal (2, 2048, 48000.0);
    host.process (before, { 256 });

    // Finite on the way in, infinite once the +24 dB input gain has been applied.
    auto huge = makeTestSignal (2, 256, 48000.0);
    // +24 dB is a gain of about 15.85, so 3.0e38 becomes about 4.8e38, above the float maximum of
    // about 3.4e38.
    huge.setSample (0, 100, 3.0e38f);
    huge.setSample (1, 101, -3.0e38f);
    host.process (huge, { 256 });

    auto after = makeTestSignal (2, 4096, 48000.0);
    host.process (after, { 256 });

    // The overflowing block itself must come out finite, and the audio after it finite and above
    // 0.01.
    EXPECT_TRUE (allFinite (huge));
    EXPECT_TRUE (allFinite (after));
    EXPECT_GT (after.getMagnitude (0, after.getNumSamples()), 0.01f);
}
