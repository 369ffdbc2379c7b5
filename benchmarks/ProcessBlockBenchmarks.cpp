/*
 * Times the plug-in's whole processBlock and, apart from it, just the oversampling stages, for
 * each setting 0 to 3 at 48 kHz with 512-sample stereo blocks. Both benchmarks feed the same
 * seeded noise block. Each iteration copies that block into a working buffer before processing it.
 * Each run ends by reporting how many seconds of audio were handled per second of run time.
 */
#include "processor/DazazizidAudioProcessor.h"
#include "processor/ParameterIds.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

// Seed 7 gives the same noise on every run, with samples in [-0.5, 0.5).
juce::AudioBuffer<float> makeNoise()
{
    juce::AudioBuffer<float> audio (2, blockSize);
    juce::Random random (7);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < blockSize; ++i)
            audio.setSample (channel, i, (random.nextFloat() * 2.0f - 1.0f) * 0.5f);

    return audio;
}

void reportRealTimeFactor (benchmark::State& state)
{
    // Example: 1000 iterations are 1000 × 512 / 48000 ≈ 10.67 s of audio. kIsRate divides this by
    // the elapsed time, so a 0.1 s run reports about 107 times real time.
    const auto audioSeconds = static_cast<double> (state.iterations()) * blockSize / sampleRate;
    state.counters["realtime_x"] = benchmark::Counter (audioSeconds, benchmark::Counter::kIsRate);
}

/** The whole chain at 48 kHz stereo, one 512-sample block per iteration. */
void processBlockAtFactor (benchmark::State& state)
{
    DazazizidAudioProcessor processor;
    auto* os = processor.apvts->getParameter (ParameterIds::oversampling);
    os->setValueNotifyingHost (os->convertTo0to1 (static_cast<float> (state.range (0))));
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    const auto input = makeNoise();
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;

    for (auto _ : state)
    {
        // A fresh copy each time means every block processes the same input rather than the
        // previous block's output.
        buffer.makeCopyOf (input, true);
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    reportRealTimeFactor (state);
}

/** The same three up-samplings and one down-sampling the chain makes, and nothing else. */
void oversamplersAloneAtFactor (benchmark::State& state)
{
    using Oversampling = juce::dsp::Oversampling<float>;
    // JUCE takes the factor as a power of two, so arguments 0 to 3 mean 1×, 2×, 4× and 8×.
    const auto factor = static_cast<size_t> (state.range (0));
    Oversampling wet (2, factor, Oversampling::filterHalfBandPolyphaseIIR, true, false);
    Oversampling boom (2, factor, Oversampling::filterHalfBandPolyphaseIIR, true, false);
    Oversampling dry (2, factor, Oversampling::filterHalfBandPolyphaseIIR, true, false);

    for (auto* oversampler : { &wet, &boom, &dry })
        oversampler->initProcessing (blockSize);

    const auto input = makeNoise();
    juce::AudioBuffer<float> buffer (2, blockSize);

    for (auto _ : state)
    {
        buffer.makeCopyOf (input, true);
        juce::dsp::AudioBlock<float> block (buffer);
        wet.processSamplesUp (block);
        boom.processSamplesUp (block);
        dry.processSamplesUp (block);
        wet.processSamplesDown (block);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    reportRealTimeFactor (state);
}
} // namespace

BENCHMARK (processBlockAtFactor)->DenseRange (0, 3)->ArgName ("os");
BENCHMARK (oversamplersAloneAtFactor)->DenseRange (0, 3)->ArgName ("os");
