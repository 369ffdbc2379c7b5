#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

/** The chain's settings for one slice of audio, in their own units. They are taken from the
    parameters in one go, so every stage of a slice works from the same values. */
struct ChainSettings
{
    float wetShare {};      // share of the compressed path, 0 to 1; the dry path gets the rest
    float inputGainDb {};
    float mudCutHz {};      // corner of the mud-cut high-pass
    float heat {};          // saturation drive, 1 (off) to 2
    float pop {};           // the VCA model's threshold is -pop dB
    float crush {};         // the FET model's input drive is (crush - 1) dB
    float outputGainDb {};  // gain of the compressed path (with the Boom), not of the dry path
    float boomDb {};        // level of the low-passed Boom path
    float thump {};         // Thump boost and dip, 1 (flat) to 2.5
    float airz {};          // gain factor of the air shelf, 1 (flat) to 3.6
    float width {};         // 0 (mono) to 1; 0.5, the Width knob's default, leaves the image alone
    bool h1h2 {};           // the second Heat curve

    /** The parameters' raw values, looked up by id once; reading them is real-time safe. */
    class Source
    {
    public:
        explicit Source (juce::AudioProcessorValueTreeState& state);

        ChainSettings read() const noexcept;

        /** The "os" choice as the nearest index, not limited to the choices. */
        int oversamplingIndex() const noexcept;

        /** While the main power switch is on, the processor leaves the audio untouched. */
        bool isMainPowerOn() const noexcept;

    private:
        std::atomic<float>& wetDry;
        std::atomic<float>& inputGain;
        std::atomic<float>& mudCut;
        std::atomic<float>& heat;
        std::atomic<float>& pop;
        std::atomic<float>& crush;
        std::atomic<float>& outputGain;
        std::atomic<float>& boom;
        std::atomic<float>& thump;
        std::atomic<float>& airz;
        std::atomic<float>& width;
        std::atomic<float>& h1h2;
        std::atomic<float>& mainPower;
        std::atomic<float>& oversampling;
        juce::NormalisableRange<float> widthRange;
    };
};
