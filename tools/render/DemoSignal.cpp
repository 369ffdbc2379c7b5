#include "DemoSignal.h"

#include <array>
#include <cmath>
#include <functional>

namespace
{
constexpr double beatsPerMinute = 120.0;
constexpr int numBars = 4;
constexpr int eighthsPerBar = 8;
constexpr double twoPi = juce::MathConstants<double>::twoPi;

// Which eighth notes of a bar carry each drum; the second bar of each pair varies the kick.
constexpr std::array<std::array<bool, eighthsPerBar>, 2> kickPattern { { { true, false, false, true, true, false, false, false },
                                                                         { true, false, false, true, true, false, true, false } } };
constexpr std::array<bool, eighthsPerBar> snarePattern { false, false, true, false, false, false, true, false };

// MIDI notes of the bass line, one per eighth note, for a pair of bars.
constexpr std::array<std::array<int, eighthsPerBar>, 2> bassLine { { { 28, 28, 40, 28, 31, 28, 38, 28 },
                                                                     { 28, 28, 40, 28, 31, 33, 35, 38 } } };

using Voice = std::function<float (double seconds)>;

/** Adds a voice, evaluated for each sample of its duration, from a start time on. */
void addVoice (juce::AudioBuffer<float>& buffer, double sampleRate, double startSeconds, double durationSeconds,
               float leftGain, float rightGain, const Voice& voice)
{
    const auto start = (int) std::lround (startSeconds * sampleRate);
    const auto end = juce::jmin (buffer.getNumSamples(), start + (int) std::lround (durationSeconds * sampleRate));

    for (int sample = start; sample < end; ++sample)
    {
        const auto value = voice ((sample - start) / sampleRate);
        buffer.addSample (0, sample, value * leftGain);
        buffer.addSample (1, sample, value * rightGain);
    }
}

/** White noise with its lows removed by a first difference: the body of snares and hats. */
Voice brightNoise (juce::Random& random, double decaySeconds, float gain)
{
    // Each hit gets its own generator, seeded from the shared one, so the signal never changes.
    return [noise = juce::Random (random.nextInt64()), decaySeconds, gain, previous = 0.0f] (double seconds) mutable
    {
        const auto white = noise.nextFloat() * 2.0f - 1.0f;
        const auto bright = white - previous;
        previous = white;
        return gain * bright * (float) std::exp (-seconds / decaySeconds);
    };
}

float kick (double seconds)
{
    // The pitch falls from 155 Hz to 45 Hz; the phase is the integral of that sweep.
    constexpr double sweepTime = 0.03;
    const auto phase = twoPi * (45.0 * seconds + 110.0 * sweepTime * (1.0 - std::exp (-seconds / sweepTime)));
    const auto body = std::sin (phase) * std::exp (-seconds / 0.25);
    const auto click = 0.3 * std::exp (-seconds / 0.002);
    return (float) (0.9 * (body + click));
}

Voice snare (juce::Random& random)
{
    return [noise = brightNoise (random, 0.12, 0.3f)] (double seconds) mutable
    {
        return noise (seconds) + 0.4f * (float) (std::sin (twoPi * 185.0 * seconds) * std::exp (-seconds / 0.06));
    };
}

/** One note of a saw bass through a gentle low-pass, with a sine at its fundamental for weight. */
Voice bassNote (int midiNote, double sampleRate, double gateSeconds)
{
    const auto frequency = juce::MidiMessage::getMidiNoteInHertz (midiNote);
    const auto smoothing = 1.0 - std::exp (-twoPi * 700.0 / sampleRate);

    return [frequency, smoothing, gateSeconds, lowPassed = 0.0] (double seconds) mutable
    {
        const auto saw = 2.0 * (frequency * seconds - std::floor (frequency * seconds + 0.5));
        lowPassed += smoothing * (saw - lowPassed);
        const auto fundamental = std::sin (twoPi * frequency * seconds);
        const auto attack = juce::jmin (1.0, seconds / 0.003);
        const auto release = juce::jlimit (0.0, 1.0, (gateSeconds - seconds) / 0.02);
        return (float) (0.35 * (0.7 * lowPassed + 0.5 * fundamental) * attack * release);
    };
}
} // namespace

juce::AudioBuffer<float> DemoSignal::create (double sampleRate)
{
    const auto eighthSeconds = 30.0 / beatsPerMinute;
    const auto lengthSeconds = numBars * eighthsPerBar * eighthSeconds;

    juce::AudioBuffer<float> buffer (2, (int) std::lround (lengthSeconds * sampleRate));
    buffer.clear();
    juce::Random random (2);

    for (int bar = 0; bar < numBars; ++bar)
    {
        for (int eighth = 0; eighth < eighthsPerBar; ++eighth)
        {
            const auto start = (bar * eighthsPerBar + eighth) * eighthSeconds;
            const auto variation = (size_t) (bar % 2);

            if (kickPattern[variation][(size_t) eighth])
                addVoice (buffer, sampleRate, start, 0.6, 1.0f, 1.0f, kick);

            if (snarePattern[(size_t) eighth])
                addVoice (buffer, sampleRate, start, 0.4, 1.0f, 0.85f, snare (random));

            // Hats sit to the right; the last eighth of each bar is an open hat.
            const auto isOpenHat = eighth == eighthsPerBar - 1;
            addVoice (buffer, sampleRate, start, isOpenHat ? 0.45 : 0.12, 0.7f, 1.0f,
                      brightNoise (random, isOpenHat ? 0.15 : 0.03, 0.12f));

            const auto gate = 0.8 * eighthSeconds;
            addVoice (buffer, sampleRate, start, gate, 1.0f, 1.0f,
                      bassNote (bassLine[variation][(size_t) eighth], sampleRate, gate));
        }
    }

    const auto peak = buffer.getMagnitude (0, buffer.getNumSamples());

    if (peak > 0.0f)
        buffer.applyGain (juce::Decibels::decibelsToGain (-3.0f) / peak);

    return buffer;
}
