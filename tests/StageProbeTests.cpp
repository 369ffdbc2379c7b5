#include "ProcessorTestHelpers.h"

#include <gtest/gtest.h>

#include <array>
#include <complex>
#include <functional>
#include <limits>
#include <map>
#include <tuple>
#include <vector>

// Probes each stage of the chain through the processor alone: a tone goes in, the wet path's
// response comes out and is compared with the response that the stage's design promises.
namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 512;
constexpr double pi = 3.14159265358979323846;

struct Layout
{
    int channels;
    int os;
};

constexpr Layout layouts[] { { 1, 0 }, { 1, 3 }, { 2, 0 }, { 2, 3 } };

using Settings = std::vector<std::pair<const char*, float>>;

//==============================================================================
// What the stages promise, from their designs: second-order analog prototypes, carried to the
// design rate by the bilinear transform with the corner kept in place.
using Response = std::complex<double>;

Response warped (double frequency, double corner, double designRate)
{
    return { 0.0, std::tan (pi * frequency / designRate) / std::tan (pi * corner / designRate) };
}

double decibels (Response h) { return 20.0 * std::log10 (std::abs (h)); }

/** Bell of gain factor `gain` at `corner`. */
double peakDb (double frequency, double corner, double q, double gain, double designRate)
{
    const auto s = warped (frequency, corner, designRate);
    const auto a = std::sqrt (gain);
    return decibels ((s * s + s * (a / q) + 1.0) / (s * s + s / (a * q) + 1.0));
}

/** High shelf rising to the gain factor `gain` above `corner`. */
double highShelfDb (double frequency, double corner, double q, double gain, double designRate)
{
    const auto s = warped (frequency, corner, designRate);
    const auto a = std::sqrt (gain);
    const auto b = std::sqrt (a) / q;
    return decibels (a * (a * s * s + b * s + 1.0) / (s * s + b * s + a));
}

/** Second-order Butterworth high-pass. */
double highPassDb (double frequency, double corner, double designRate)
{
    const auto s = warped (frequency, corner, designRate);
    return decibels (s * s / (s * s + s * std::sqrt (2.0) + 1.0));
}

/** Thump: a bell at 110 + 5t Hz with Q 0.5 + t/10 and gain t, then a dip at 320 Hz, Q 0.5, gain 1/t. */
double thumpDb (double t, double frequency, double designRate)
{
    return peakDb (frequency, 110.0 + 5.0 * t, 0.5 + t / 10.0, t, designRate)
         + peakDb (frequency, 320.0, 0.5, 1.0 / t, designRate);
}

/** Airz: a high shelf at 12000 + 10a Hz with Q 0.3 + a/10 and gain a. */
double airzDb (double a, double frequency, double designRate)
{
    return highShelfDb (frequency, 12000.0 + 10.0 * a, 0.3 + a / 10.0, a, designRate);
}

/** The compressors' static curves for a tone peaking at `levelDb`: Pop puts the first one's
    threshold at -Pop dB with ratio 4 and a make-up of Pop/3 dB (+1 dB while Pop is 0 or
    below); Crush drives the second one's fixed -12 dB threshold, ratio 16, with Crush - 1 dB. */
double compressorsDb (double levelDb, double pop, double crush)
{
    const auto popMakeUp = pop > 0.0 ? pop / 3.0 : 1.0;
    const auto popGain = popMakeUp - std::max (0.0, (levelDb + pop) * (1.0 - 1.0 / 4.0));
    const auto drive = crush - 1.0;
    const auto crushLevel = levelDb + popGain + drive;
    return popGain + drive - std::max (0.0, (crushLevel + 12.0) * (1.0 - 1.0 / 16.0));
}

/** Gain of the compressors against the default settings (Pop -10, Crush 0). */
double compressorsAgainstDefaultsDb (double levelDb, double pop, double crush)
{
    return compressorsDb (levelDb, pop, crush) - compressorsDb (levelDb, -10.0, 0.0);
}

//==============================================================================
enum class Quantity
{
    gainDb,     // steady gain of the tone against the default settings
    release99Ms // after the tone drops, the time in which its gain reduction falls to 1 %
};

constexpr double steadySeconds = 0.3;
constexpr double dropSeconds = 0.3;
constexpr double quietSeconds = 0.45;
constexpr float quietLevelDb = -40.0f;

/** A sine starting at zero phase; with a drop time, it falls to the quiet level there. */
juce::AudioBuffer<float> tone (int channels, double frequency, float levelDb, Quantity quantity)
{
    const auto release = quantity == Quantity::release99Ms;
    const auto dropAt = release ? juce::roundToInt (dropSeconds * rate) : std::numeric_limits<int>::max();
    const auto length = juce::roundToInt ((release ? dropSeconds + quietSeconds : steadySeconds) * rate);

    juce::AudioBuffer<float> audio (channels, length);

    for (int i = 0; i < length; ++i)
    {
        const auto level = juce::Decibels::decibelsToGain (i < dropAt ? levelDb : quietLevelDb);
        const auto sample = level * static_cast<float> (std::sin (2.0 * pi * frequency * i / rate));

        for (int channel = 0; channel < channels; ++channel)
            audio.setSample (channel, i, sample);
    }

    return audio;
}

/** The output of the wet path alone. The Boom path joins after the chain and scales with its
    own gain, so two renders at two Boom levels give the wet path exactly. */
juce::AudioBuffer<float> renderWetPath (const Layout& layout, const Settings& settings, const juce::AudioBuffer<float>& input)
{
    constexpr float boomLevelsDb[] { -20.0f, 0.0f };
    std::array<juce::AudioBuffer<float>, 2> outputs;
    std::array<float, 2> boomGains {};

    for (size_t i = 0; i < 2; ++i)
    {
        ProcessorHarness host (layout.channels);
        host.set (ParameterIds::oversampling, static_cast<float> (layout.os));

        for (const auto& [id, value] : settings)
            host.set (id, value);

        host.set (ParameterIds::boom, boomLevelsDb[i]);
        boomGains[i] = juce::Decibels::decibelsToGain (host.processor.apvts->getRawParameterValue (ParameterIds::boom)->load());

        host.prepare (rate, blockSize);
        outputs[i] = input;
        host.process (outputs[i], { blockSize });
    }

    auto wet = outputs[0];
    wet.applyGain (boomGains[1]);
    for (int channel = 0; channel < wet.getNumChannels(); ++channel)
        wet.addFrom (channel, 0, outputs[1], channel, 0, wet.getNumSamples(), -boomGains[0]);
    wet.applyGain (1.0f / (boomGains[1] - boomGains[0]));
    return wet;
}

/** Level in dB of the tone over whole periods ending at `endSeconds`, at most `seconds` long. */
double toneLevelDb (const juce::AudioBuffer<float>& audio, int channel, double frequency, double endSeconds, double seconds)
{
    const auto periods = std::floor (seconds * frequency);
    const auto length = juce::roundToInt (periods * rate / frequency);
    const auto end = juce::roundToInt (endSeconds * rate);

    Response sum;
    for (int i = end - length; i < end; ++i)
        sum += static_cast<double> (audio.getSample (channel, i)) * std::polar (1.0, -2.0 * pi * frequency * i / rate);

    return decibels (2.0 * sum / static_cast<double> (length));
}

struct Probe
{
    const char* stage;
    Settings settings;
    double frequency;
    float levelDb;
    Quantity quantity;
    std::function<double (double designRate)> expected;
    double tolerance;
};

double measure (const Probe& probe, const juce::AudioBuffer<float>& wet, const juce::AudioBuffer<float>& reference, int channel)
{
    const auto gainDb = [&] (double endSeconds, double seconds)
    {
        return toneLevelDb (wet, channel, probe.frequency, endSeconds, seconds)
             - toneLevelDb (reference, channel, probe.frequency, endSeconds, seconds);
    };

    if (probe.quantity == Quantity::gainDb)
        return gainDb (steadySeconds, 0.1);

    // Once the tone is quiet its gain recovers exponentially towards the quiet value, so equal
    // steps in time shrink the part still to recover by equal factors, whatever that value is.
    const auto first = dropSeconds + 0.05, step = 0.15, window = 0.02;
    const auto gainAfter = [&] (int steps) { return gainDb (first + steps * step + window / 2, window); };
    const auto factorPerStep = (gainAfter (1) - gainAfter (0)) / (gainAfter (2) - gainAfter (1));
    return 1000.0 * step * std::log (100.0) / std::log (factorPerStep);
}

const std::vector<Probe>& probes()
{
    static const std::vector<Probe> table {
        { "Mud Cut corner", { { ParameterIds::mudCut, 80.0f } }, 80.0, -30.0f, Quantity::gainDb,
          [] (double r) { return highPassDb (80.0, 80.0, r) - highPassDb (80.0, 20.0, r); }, 0.3 },

        { "Heat classic, small signal", { { ParameterIds::heat, 1.5f } }, 1000.0, -40.0f, Quantity::gainDb,
          [] (double) { return decibels ((5.0 / 3.0) * (2.0 / pi)); }, 0.05 },
        { "Heat H1H2, small signal", { { ParameterIds::heat, 2.0f }, { ParameterIds::h1h2, 1.0f } }, 1000.0, -40.0f, Quantity::gainDb,
          [] (double) { return decibels (4.0 / pi); }, 0.05 },
        { "Heat at 1 is skipped", { { ParameterIds::heat, 1.0f }, { ParameterIds::h1h2, 1.0f } }, 1000.0, -40.0f, Quantity::gainDb,
          [] (double) { return 0.0; }, 0.05 },

        // A tone's envelope settles a little below the target of its peaks, so its gain lies up to
        // 0.4 dB above the static curve.
        { "Pop 36, 6 dB over threshold", { { ParameterIds::pop, 36.0f } }, 1000.0, -30.0f, Quantity::gainDb,
          [] (double) { return compressorsAgainstDefaultsDb (-30.0, 36.0, 0.0); }, 0.5 },
        { "Pop 36, 16 dB over threshold", { { ParameterIds::pop, 36.0f } }, 1000.0, -20.0f, Quantity::gainDb,
          [] (double) { return compressorsAgainstDefaultsDb (-20.0, 36.0, 0.0); }, 0.5 },

        { "Crush 10 static", { { ParameterIds::crush, 10.0f } }, 1000.0, -15.0f, Quantity::gainDb,
          [] (double) { return compressorsAgainstDefaultsDb (-15.0, -10.0, 10.0); }, 0.3 },
        { "Crush 10 release", { { ParameterIds::crush, 10.0f } }, 1000.0, -15.0f, Quantity::release99Ms,
          [] (double) { return 925.0; }, 50.0 },

        { "Thump 2.5 below the bell", { { ParameterIds::thump, 2.5f } }, 60.0, -30.0f, Quantity::gainDb,
          [] (double r) { return thumpDb (2.5, 60.0, r); }, 0.3 },
        { "Thump 2.5 at the bell", { { ParameterIds::thump, 2.5f } }, 122.5, -30.0f, Quantity::gainDb,
          [] (double r) { return thumpDb (2.5, 122.5, r); }, 0.3 },
        { "Thump 2.5 at the dip", { { ParameterIds::thump, 2.5f } }, 320.0, -30.0f, Quantity::gainDb,
          [] (double r) { return thumpDb (2.5, 320.0, r); }, 0.3 },

        { "Airz 3.6 below the corner", { { ParameterIds::airz, 3.6f } }, 8000.0, -30.0f, Quantity::gainDb,
          [] (double r) { return airzDb (3.6, 8000.0, r); }, 0.3 },
        { "Airz 3.6 above the corner", { { ParameterIds::airz, 3.6f } }, 16000.0, -30.0f, Quantity::gainDb,
          [] (double r) { return airzDb (3.6, 16000.0, r); }, 0.3 },
    };

    return table;
}
} // namespace

TEST (StageProbes, DesignsGiveTheFiguresTheStagesAreKnownBy)
{
    // The reference responses above must reproduce the stages' headline figures.
    for (const auto r : { rate, 8.0 * rate })
    {
        EXPECT_NEAR (peakDb (122.5, 110.0 + 5.0 * 2.5, 0.75, 2.5, r), 7.96, 0.01);
        EXPECT_NEAR (peakDb (320.0, 320.0, 0.5, 1.0 / 2.5, r), -7.96, 0.01);
        EXPECT_NEAR (highShelfDb (r / 2.0 - 1.0e-6 * r, 12036.0, 0.66, 3.6, r), 11.1, 0.05);
        EXPECT_NEAR (highPassDb (50.0, 50.0, r), -3.01, 0.01);
        EXPECT_NEAR (thumpDb (1.0, 200.0, r), 0.0, 1.0e-9);
        EXPECT_NEAR (airzDb (1.0, 15000.0, r), 0.0, 1.0e-9);
    }

    EXPECT_NEAR (compressorsDb (-30.0, -10.0, 0.0), 0.0, 1.0e-9);            // +1 dB make-up, -1 dB drive
    EXPECT_NEAR (compressorsDb (-28.0, 36.0, 0.0), 12.0 - 6.0 - 1.0, 1.0e-9); // 8 dB over at ratio 4
    EXPECT_NEAR (compressorsDb (-40.0, -10.0, 10.0), 1.0 + 9.0, 1.0e-9);      // drive below threshold
}

TEST (StageProbes, EveryStageMeetsItsDesignInEveryLayout)
{
    std::map<std::tuple<int, int, double, float, Quantity>, juce::AudioBuffer<float>> references;

    for (const auto& layout : layouts)
        for (const auto& probe : probes())
        {
            SCOPED_TRACE (testing::Message() << probe.stage << ", " << layout.channels << " channel(s), os " << layout.os);

            const auto input = tone (layout.channels, probe.frequency, probe.levelDb, probe.quantity);
            const auto key = std::make_tuple (layout.channels, layout.os, probe.frequency, probe.levelDb, probe.quantity);

            if (references.count (key) == 0)
                references.emplace (key, renderWetPath (layout, {}, input));

            const auto wet = renderWetPath (layout, probe.settings, input);
            const auto expected = probe.expected (rate * static_cast<double> (1 << layout.os));

            for (int channel = 0; channel < layout.channels; ++channel)
            {
                const auto measured = measure (probe, wet, references.at (key), channel);
                EXPECT_NEAR (measured, expected, probe.tolerance) << "channel " << channel;
            }
        }
}
