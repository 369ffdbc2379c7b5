#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** The signal the render tool uses when it is given no input: four bars of drums and bass at
    120 BPM, stereo, synthesised on the spot so the tool needs no sample files. */
class DemoSignal
{
public:
    static constexpr double defaultSampleRate = 48000.0;

    /** The same samples on every call for a given rate; peaks at -3 dBFS. */
    static juce::AudioBuffer<float> create (double sampleRate = defaultSampleRate);
};
