#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

/** Runs a prepared processor over a whole signal, block by block, on the calling thread.

    The output is lined up with the input: the processor's latency is skipped at the start of its
    output, and the input is followed by silence long enough to flush the latency and the tail.
    A pre-roll of silence, processed but not written, comes before the input. */
class OfflineRenderer
{
public:
    /** Fills the first numSamples samples of each channel of the block with input from position on. */
    using Reader = std::function<bool (juce::AudioBuffer<float>& block, juce::int64 position, int numSamples)>;
    using Writer = std::function<bool (const juce::AudioBuffer<float>& block, int startSample, int numSamples)>;
    /** Hears how far the render is; returns false to stop it. */
    using Progress = std::function<bool (double proportionDone)>;

    OfflineRenderer (juce::AudioProcessor& processor, int blockSize);

    /** Runs preRollSamples of silence, then renders numInputSamples of input and tailSamples beyond
        it, and reports progress after every block. */
    juce::Result render (int preRollSamples, juce::int64 numInputSamples, int tailSamples, const Reader&, const Writer&,
                         const Progress& = {});

    /** The latency that the last render compensated. */
    int getCompensatedLatency() const { return latency; }

private:
    juce::AudioProcessor& processor;
    const int blockSize;
    int latency = 0;
};
