#include "processor/CompressorSettings.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
using QRCompEngine::Compressor::Fet;
using QRCompEngine::Compressor::Vca;

constexpr float hostRate = 44100.0f;
constexpr int hostBlock = 512;
constexpr float pop = 12.0f;     // "knob5"
constexpr float crush = 5.0f;    // "knob6"

// Half a second of drum-like stereo material: decaying noise bursts over a thumping low sine,
// four hits a second with varying strength, so both models attack, release and sit in between.
struct DrumLoop
{
    explicit DrumLoop (float rate)
    {
        const auto length = static_cast<size_t> (rate / 2.0f);
        left.resize (length);
        right.resize (length);
        unsigned noise = 2024u;
        const auto hitLength = static_cast<size_t> (rate / 8.0f);
        const float strengths[] { 1.0f, 0.35f, 0.7f, 0.2f };

        for (size_t i = 0; i < length; ++i)
        {
            const auto sinceHit = static_cast<float> (i % hitLength) / rate;
            const float strength = strengths[(i / hitLength) % 4];
            const float decay = strength * std::exp (-30.0f * sinceHit);
            const float thump = std::sin (2.0f * 3.14159265f * 55.0f * sinceHit) * decay;
            noise = noise * 1664525u + 1013904223u;
            const float hiss = (static_cast<float> (noise >> 8) / 8388608.0f - 1.0f) * decay * 0.6f;
            noise = noise * 1664525u + 1013904223u;
            const float hissR = (static_cast<float> (noise >> 8) / 8388608.0f - 1.0f) * decay * 0.6f;
            left[i] = 0.5f * thump + hiss + 0.001f;
            right[i] = 0.5f * thump + hissR - 0.001f;
        }
    }

    std::vector<float> left, right;
};

// The per-block settings the plug-in applies before each block.
void configure (Vca<float>& vca) { CompressorSettings::applyPop (vca, pop); }
void configure (Fet<float>& fet) { CompressorSettings::applyCrush (fet, crush); }

template <typename... Models>
void runPairs (benchmark::State& state, Models&... models)
{
    const auto factor = static_cast<int> (state.range (0));
    const float rate = hostRate * static_cast<float> (factor);
    const DrumLoop loop (rate);
    const auto block = static_cast<size_t> (hostBlock * factor);
    const auto length = loop.left.size();

    (models.prepare (rate), ...);
    size_t position = 0;

    for (auto _ : state)
    {
        (configure (models), ...);

        for (size_t i = 0; i < block; ++i)
        {
            float left = loop.left[position];
            float right = loop.right[position];
            (models.processStereo (left, right, 0.0f), ...);
            benchmark::DoNotOptimize (left);
            benchmark::DoNotOptimize (right);
            position = position + 1 == length ? 0 : position + 1;
        }
    }

    // Time per stereo pair, printed in seconds with an SI prefix (e.g. "40ns").
    state.counters["perPair"] = benchmark::Counter (static_cast<double> (block),
                                                    benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void vcaPerPair (benchmark::State& state)
{
    Vca<float> vca;
    runPairs (state, vca);
}

void fetPerPair (benchmark::State& state)
{
    Fet<float> fet;
    runPairs (state, fet);
}

void vcaThenFetPerPair (benchmark::State& state)
{
    Vca<float> vca;
    Fet<float> fet;
    runPairs (state, vca, fet);
}
} // namespace

// Argument: oversampling factor; one iteration is one host block of 512 samples at that factor.
BENCHMARK (vcaPerPair)->Arg (1)->Arg (2)->Arg (4)->Arg (8);
BENCHMARK (fetPerPair)->Arg (1)->Arg (2)->Arg (4)->Arg (8);
BENCHMARK (vcaThenFetPerPair)->Arg (1)->Arg (4);
