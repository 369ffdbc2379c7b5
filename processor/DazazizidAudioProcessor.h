/*
 * Declares the processor that owns the parameter state, the preset manager and every stage of the
 * signal chain. Preparation builds three oversamplers with the same factor. Each block runs
 * startBlock, then cuts the audio into slices no longer than preparedBlockSize. Every slice reads
 * one ChainSettings snapshot through parameters, redesigns its filters and runs the wet, Boom and
 * dry paths before width and metering. The editor reads meterValues, apvts and presetManager
 * directly.
 */
#pragma once

#include "processor/ChainSettings.h"
#include "processor/DoubleFilterPair.h"
#include "processor/LatencyDelay.h"
#include "processor/LevelFollower.h"
#include "processor/QRCompEngine/Fet.h"
#include "processor/QRCompEngine/Vca.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>
#include <memory>

class ProcessorPresetManager;

/** The plug-in's audio processor: parameters, state, presets and the signal chain. */
class DazazizidAudioProcessor : public juce::AudioProcessor
{
public:
    DazazizidAudioProcessor();
    ~DazazizidAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlockBypassed;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int) override;
    const juce::String getProgramName (int) override;
    void changeProgramName (int, const juce::String&) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    using Filter = juce::dsp::IIR::Filter<float>;
    using FilterPair = std::array<Filter, 2>;

    // Declaration order is construction order, whatever the access: the preset manager must be
    // destroyed before the parameter state it refers to. The editor reads the public members;
    // the chain's stages are the processor's own.
    std::array<std::atomic<float>, 8> meterValues {};

private:
    QRCompEngine::Compressor::Vca<float> vca;
    QRCompEngine::Compressor::Fet<float> fet;

public:
    // Its size bounds the clamped index, and the index is the oversampler's stage count: "8x" is
    // index 3, three halvings.
    juce::StringArray oversamplingChoices { "off", "2x", "4x", "8x" };

private:
    // Every slice replaces these four designs at the oversampled rate.
    DoubleFilterPair thumpPeak;
    DoubleFilterPair mudCutHighPass;
    DoubleFilterPair airShelf;
    DoubleFilterPair thumpDip;
    juce::dsp::LadderFilter<float> boomLadder;
    FilterPair widthLowPass;
    FilterPair widthHighPass;

public:
    std::unique_ptr<juce::AudioProcessorValueTreeState> apvts;
    std::unique_ptr<ProcessorPresetManager> presetManager;

private:
    // The width stage's high band runs on this copy of the slice; preparation gives it at least
    // two channels.
    juce::AudioBuffer<float> highBandBuffer;
    // Set to the clamped index by each preparation; startBlock re-prepares whenever the
    // parameter's rounded index differs.
    int currentOversamplingIndex = -1;
    // Only the wet oversampler writes back to the host block; the Boom and dry paths are first
    // added into its oversampled block.
    std::unique_ptr<juce::dsp::Oversampling<float>> wetOversampler, boomOversampler, dryOversampler;
    // Created on the first preparation only, then prepared again at each oversampled rate.
    std::array<std::unique_ptr<LevelFollower>, 2> levelFollowers;
    // Only inputGain runs at the host rate; the other four run oversampled.
    juce::dsp::Gain<float> inputGain, outputGain, dryGain, wetGain, boomGain;

    void startBlock (juce::AudioBuffer<float>& buffer);
    void processSlice (juce::AudioBuffer<float>& buffer);
    void applyBlockSettings (const ChainSettings& settings, double designRate);
    template <size_t numChannels>
    void runWetChain (juce::dsp::AudioBlock<float>& wet, const ChainSettings& settings);
    void applyWidth (juce::AudioBuffer<float>& buffer, float width);
    void publishLevels (const juce::dsp::AudioBlock<float>& mixed, bool stereo);
    // Uses the last prepared rate, then the host's rate, then 44.1 kHz.
    double rateForRepreparation() const;
    void resetFilterStates();
    void recoverFromNonFiniteAudio (bool stereo);
    void keepNonFiniteValuesOut (juce::ValueTree& tree) const;

    // Built in the constructor right after apvts, which it reads from.
    std::unique_ptr<ChainSettings::Source> parameters;
    // While power is on or the plug-in is bypassed, the input is delayed by the oversampler's
    // latency, so timing matches the chain's.
    LatencyDelay latencyDelay;
    double preparedSampleRate = 0.0;
    // This is the slice length; it is at least 1.
    int preparedBlockSize = 0;
    int preparedChannels = 0;
    // This value only grows, so re-preparation never shrinks the oversamplers below a block the
    // host has announced.
    int largestAnnouncedBlockSize = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DazazizidAudioProcessor)
};
