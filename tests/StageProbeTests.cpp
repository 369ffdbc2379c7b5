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

/** The Boom ladder, JUCE's default 12 dB low-pass with drive 1.2, at small signal; `ratio` is the
    tone's frequency over the ladder's corner. Four one-pole stages: the output is 1.2 times the
    second one's, the fourth is fed back with 4 (0.1 + 0.9 x resonance 0.4), half of which the
    input makes up for, and the drive law scales the input and the feedback. */
double boomLadderDb (double ratio)
{
    const auto driveGain = [] (double drive) { return drive * (0.6103 * std::pow (drive, -2.642) + 0.3903); };
    const auto feedback = 4.0 * (0.1 + 0.9 * 0.4);
    const auto pole = 1.0 / Response (1.0, ratio);

    return decibels (1.2 * driveGain (1.2) * (1.0 + 0.5 * feedback) * pole * pole
                     / (1.0 + feedback * driveGain (1.2 * 0.04 + 0.96) * std::pow (pole, 4)));
}

/** The width stage's high band: a first-order high-pass designed for 300 Hz at 44.1 kHz and run
    at the host rate; the low band is the rest of the signal. */
Response widthHighBand (double frequency)
{
    const auto n = std::tan (pi * 300.0 / 44100.0);
    const auto delay = std::polar (1.0, -2.0 * pi * frequency / rate);
    return (1.0 - delay) / ((n + 1.0) + (n - 1.0) * delay);
}

/** Side against mid at the output for a tone whose side equals its mid (one channel only): the
    width w scales the low band's side by 2 min (w, 0.5) and the high band's by 2 min (w, 1). */
double widthSideOverMidDb (double frequency, double w)
{
    const auto high = widthHighBand (frequency);
    return decibels ((1.0 - high) * 2.0 * std::min (w, 0.5) + high * 2.0 * std::min (w, 1.0));
}

/** Gain of the compressors against the default settings (Pop -10, Crush 0). */
double compressorsAgainstDefaultsDb (double levelDb, double pop, double crush)
{
    return compressorsDb (levelDb, pop, crush) - compressorsDb (levelDb, -10.0, 0.0);
}

//==============================================================================
enum class Quantity
{
    gainDb,        // steady gain of the tone against the default settings
    release99Ms,   // after the tone drops, the time in which its gain reduction falls to 1 %
    attack99Ms,    // after the tone steps up, the time in which its gain reduction covers 99 % of its way
    boomDb,        // level of the Boom path alone against the input
    sideOverMidDb  // a tone in the left channel only: the output's side level against its mid level
};

constexpr double steadySeconds = 0.3;
constexpr double dropSeconds = 0.3;
constexpr double quietSeconds = 0.45;
constexpr float quietLevelDb = -40.0f;
constexpr double stepSeconds = 0.3;
constexpr double afterStepSeconds = 0.1;
constexpr float beforeStepLevelDb = -60.0f;

/** Two triangle waves a quarter period apart, harmonics below 19 kHz: |L| + |R|, what both
    compressors detect, stays within 0.5 dB, so after a step their gain reduction rises by the
    attack alone. A sine and its quadrature dip 3 dB, and the envelope would release in the dips. */
std::pair<float, float> quadratureTriangles (double frequency, int i)
{
    double left = 0.0, right = 0.0;

    for (int harmonic = 1; harmonic * frequency < 19000.0; harmonic += 2)
    {
        const auto phase = harmonic * 2.0 * pi * frequency * i / rate;
        const auto weight = 8.0 / (pi * pi * harmonic * harmonic);
        left += (harmonic % 4 == 1 ? weight : -weight) * std::sin (phase);
        right += weight * std::cos (phase);
    }

    return { static_cast<float> (left), static_cast<float> (right) };
}

/** The probe's input: a sine starting at zero phase, in every channel or, for the width, in the
    left one only, that falls to a quiet level for a release; for an attack, the triangle pair
    stepping up from near silence. */
juce::AudioBuffer<float> probeInput (int channels, double frequency, float levelDb, Quantity quantity)
{
    const auto release = quantity == Quantity::release99Ms;
    const auto attack = quantity == Quantity::attack99Ms;
    const auto changeAt = juce::roundToInt ((release ? dropSeconds : attack ? stepSeconds : steadySeconds) * rate);
    const auto seconds = release ? dropSeconds + quietSeconds : attack ? stepSeconds + afterStepSeconds : steadySeconds;
    const auto length = juce::roundToInt (seconds * rate);
    const auto levelAfterChange = release ? quietLevelDb : levelDb;

    juce::AudioBuffer<float> audio (channels, length);
    audio.clear();

    for (int i = 0; i < length; ++i)
    {
        const auto level = juce::Decibels::decibelsToGain (i < changeAt ? (attack ? beforeStepLevelDb : levelDb) : levelAfterChange);

        if (attack)
        {
            const auto [left, right] = quadratureTriangles (frequency, i);
            audio.setSample (0, i, level * left);
            audio.setSample (1, i, level * right);
            continue;
        }

        const auto sample = level * static_cast<float> (std::sin (2.0 * pi * frequency * i / rate));
        const auto filled = quantity == Quantity::sideOverMidDb ? 1 : channels;

        for (int channel = 0; channel < filled; ++channel)
            audio.setSample (channel, i, sample);
    }

    return audio;
}

/** The processor's output split into its two paths: the Boom path joins after the chain and
    scales with its own gain, so two renders at two Boom levels give each path exactly. */
struct Paths
{
    juce::AudioBuffer<float> wet, boom;
    int latency = 0;
};

Paths renderPaths (const Layout& layout, const Settings& settings, const juce::AudioBuffer<float>& input)
{
    constexpr float boomLevelsDb[] { -20.0f, 0.0f };
    std::array<juce::AudioBuffer<float>, 2> outputs;
    std::array<float, 2> boomGains {};
    Paths paths;

    for (size_t i = 0; i < 2; ++i)
    {
        ProcessorHarness host (layout.channels);
        host.set (ParameterIds::oversampling, static_cast<float> (layout.os));

        for (const auto& [id, value] : settings)
            host.set (id, value);

        host.set (ParameterIds::boom, boomLevelsDb[i]);
        boomGains[i] = juce::Decibels::decibelsToGain (host.processor.apvts->getRawParameterValue (ParameterIds::boom)->load());

        host.prepare (rate, blockSize);
        paths.latency = host.processor.getLatencySamples();
        outputs[i] = input;
        host.process (outputs[i], { blockSize });
    }

    paths.wet = outputs[0];
    paths.wet.applyGain (boomGains[1]);
    paths.boom = outputs[1];

    for (int channel = 0; channel < input.getNumChannels(); ++channel)
    {
        paths.wet.addFrom (channel, 0, outputs[1], channel, 0, input.getNumSamples(), -boomGains[0]);
        paths.boom.addFrom (channel, 0, outputs[0], channel, 0, input.getNumSamples(), -1.0f);
    }

    paths.wet.applyGain (1.0f / (boomGains[1] - boomGains[0]));
    paths.boom.applyGain (1.0f / (boomGains[1] - boomGains[0]));
    return paths;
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
    double frequency; // for the Boom path, at "os" off: its tones move with its corner
    float levelDb;
    Quantity quantity;
    std::function<double (double designRate)> expected;
    double tolerance;
    const char* stereoOnlyBecause = nullptr;
};

/** The Boom ladder runs oversampled with its host-rate design, so its corner, and with it the
    tones that probe it, move with the oversampling factor. */
double toneFrequency (const Probe& probe, int factor)
{
    return probe.quantity == Quantity::boomDb ? probe.frequency * factor : probe.frequency;
}

double gainDb (const juce::AudioBuffer<float>& wet, const juce::AudioBuffer<float>& reference, int channel,
               double frequency, double endSeconds, double seconds)
{
    return toneLevelDb (wet, channel, frequency, endSeconds, seconds)
         - toneLevelDb (reference, channel, frequency, endSeconds, seconds);
}

double release99Ms (const juce::AudioBuffer<float>& wet, const juce::AudioBuffer<float>& reference, int channel, double frequency)
{
    // Once the tone is quiet its gain recovers exponentially towards the quiet value, so equal
    // steps in time shrink the part still to recover by equal factors, whatever that value is.
    const auto first = dropSeconds + 0.05, step = 0.15, window = 0.02;
    const auto gainAfter = [&] (int steps) { return gainDb (wet, reference, channel, frequency, first + steps * step + window / 2, window); };
    const auto factorPerStep = (gainAfter (1) - gainAfter (0)) / (gainAfter (2) - gainAfter (1));
    return 1000.0 * step * std::log (100.0) / std::log (factorPerStep);
}

/** The time constant of the exponential that fits `values`, one a sample, best: for each time
    constant tried, the exponential's size and end value are solved for by least squares. */
double fittedTimeConstant (const std::vector<double>& values, double guess)
{
    const auto n = static_cast<double> (values.size());
    auto bestResidual = std::numeric_limits<double>::max(), best = 0.0;

    for (auto timeConstant = guess / 20.0; timeConstant < guess * 20.0; timeConstant *= 1.005)
    {
        double sumX = 0.0, sumY = 0.0, sumXX = 0.0, sumXY = 0.0, sumYY = 0.0;

        for (size_t i = 0; i < values.size(); ++i)
        {
            const auto x = std::exp (-static_cast<double> (i) / timeConstant), y = values[i];
            sumX += x;
            sumY += y;
            sumXX += x * x;
            sumXY += x * y;
            sumYY += y * y;
        }

        const auto size = (n * sumXY - sumX * sumY) / (n * sumXX - sumX * sumX);
        const auto end = (sumY - size * sumX) / n;
        const auto residual = sumYY - end * sumY - size * sumXY;

        if (residual < bestResidual)
        {
            bestResidual = residual;
            best = timeConstant;
        }
    }

    return best;
}

/** After the step, the attack time (99 %) of the exponential that best fits the pair's gain.
    It is fitted where a gain reduction with the expected attack covers 50 to 98 % of its way,
    past the oversamplers' ringing at the step. The input's |L| + |R| is steady, so that of the
    output follows the gain. */
double attack99Ms (const juce::AudioBuffer<float>& wet, int latency, double expectedMs)
{
    const auto expected = expectedMs * 0.001 * rate;
    const auto step = juce::roundToInt (stepSeconds * rate) + latency;
    std::vector<double> pairGainDb;

    for (auto i = step + juce::roundToInt (0.15 * expected); i < step + juce::roundToInt (0.9 * expected); ++i)
        pairGainDb.push_back (20.0 * std::log10 (std::abs (wet.getSample (0, i)) + std::abs (wet.getSample (1, i))));

    const auto ln100 = std::log (100.0);
    return 1000.0 * fittedTimeConstant (pairGainDb, expected / ln100) * ln100 / rate;
}

double sideOverMidDb (const juce::AudioBuffer<float>& output, double frequency)
{
    juce::AudioBuffer<float> mid (1, output.getNumSamples()), side (1, output.getNumSamples());
    mid.copyFrom (0, 0, output, 0, 0, output.getNumSamples());
    mid.addFrom (0, 0, output, 1, 0, output.getNumSamples());
    side.copyFrom (0, 0, output, 0, 0, output.getNumSamples());
    side.addFrom (0, 0, output, 1, 0, output.getNumSamples(), -1.0f);
    return gainDb (side, mid, 0, frequency, steadySeconds, 0.1);
}

constexpr const char* monoDetectorReleases = "alone, a channel's detector sees |x|, which no tone holds steady: "
                                             "it also releases in the troughs, so the rise is not the attack alone";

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

        // The ladder's corner is 80 Hz at "os" off and moves with the factor, as do these tones.
        { "Boom well below its corner", {}, 20.0, -30.0f, Quantity::boomDb,
          [] (double) { return boomLadderDb (20.0 / 80.0); }, 0.1 },
        { "Boom at its corner", {}, 80.0, -30.0f, Quantity::boomDb,
          [] (double) { return boomLadderDb (80.0 / 80.0); }, 0.1 },
        { "Boom above its corner", {}, 240.0, -30.0f, Quantity::boomDb,
          [] (double) { return boomLadderDb (240.0 / 80.0); }, 0.1 },

        // The split lies at 326.5 Hz at the table's 48 kHz.
        { "Width 3.6 well below the split", { { ParameterIds::width, 3.6f } }, 100.0, -30.0f, Quantity::sideOverMidDb,
          [] (double) { return widthSideOverMidDb (100.0, 1.0); }, 0.05, "mono has no width stage" },
        { "Width 3.6 well above the split", { { ParameterIds::width, 3.6f } }, 3000.0, -30.0f, Quantity::sideOverMidDb,
          [] (double) { return widthSideOverMidDb (3000.0, 1.0); }, 0.05, "mono has no width stage" },

        // Pop 36 puts its threshold 9 dB under the detected level; with Pop's make-up, Crush stays
        // 4 dB under its own. Crush 10 drives the pair 16 dB over Crush's threshold.
        { "Pop attack", { { ParameterIds::pop, 36.0f } }, 2000.0, -21.0f, Quantity::attack99Ms,
          [] (double) { return 30.0; }, 7.5, monoDetectorReleases },
        { "Crush attack", { { ParameterIds::crush, 10.0f } }, 2000.0, 0.0f, Quantity::attack99Ms,
          [] (double) { return 0.95; }, 0.24, monoDetectorReleases },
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

    EXPECT_NEAR (decibels (widthHighBand (326.53)), -3.01, 0.01);       // the split at 48 kHz
    EXPECT_NEAR (boomLadderDb (64.0) - boomLadderDb (32.0), -12.0, 0.1); // a 12 dB low-pass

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
            if (layout.channels < 2 && probe.stereoOnlyBecause != nullptr)
                continue;

            SCOPED_TRACE (testing::Message() << probe.stage << ", " << layout.channels << " channel(s), os " << layout.os);

            const auto factor = 1 << layout.os;
            const auto frequency = toneFrequency (probe, factor);
            const auto input = probeInput (layout.channels, frequency, probe.levelDb, probe.quantity);
            const auto paths = renderPaths (layout, probe.settings, input);
            const auto expected = probe.expected (rate * static_cast<double> (factor));

            const auto reference = [&]() -> const juce::AudioBuffer<float>&
            {
                const auto key = std::make_tuple (layout.channels, layout.os, frequency, probe.levelDb, probe.quantity);

                if (references.count (key) == 0)
                    references.emplace (key, renderPaths (layout, {}, input).wet);

                return references.at (key);
            };

            std::vector<double> measured;

            switch (probe.quantity)
            {
                case Quantity::gainDb:
                    for (int channel = 0; channel < layout.channels; ++channel)
                        measured.push_back (gainDb (paths.wet, reference(), channel, frequency, steadySeconds, 0.1));
                    break;

                case Quantity::release99Ms:
                    for (int channel = 0; channel < layout.channels; ++channel)
                        measured.push_back (release99Ms (paths.wet, reference(), channel, frequency));
                    break;

                case Quantity::boomDb:
                    for (int channel = 0; channel < layout.channels; ++channel)
                        measured.push_back (gainDb (paths.boom, input, channel, frequency, steadySeconds, 0.1));
                    break;

                case Quantity::attack99Ms:
                    measured.push_back (attack99Ms (paths.wet, paths.latency, expected));
                    break;

                case Quantity::sideOverMidDb:
                    measured.push_back (sideOverMidDb (paths.wet, frequency));
                    break;
            }

            for (size_t i = 0; i < measured.size(); ++i)
                EXPECT_NEAR (measured[i], expected, probe.tolerance) << "measurement " << i;
        }
}
