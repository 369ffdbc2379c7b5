/*
 * Drives the processor block by block: silent pre-roll first, then the input followed by silence.
 * The first latency samples of output are dropped, so written sample n matches input sample n.
 */
#include "OfflineRenderer.h"

OfflineRenderer::OfflineRenderer (juce::AudioProcessor& processorToRun, int samplesPerBlock)
    : processor (processorToRun), blockSize (samplesPerBlock)
{
}

juce::Result OfflineRenderer::render (int preRollSamples, juce::int64 numInputSamples, int tailSamples, const Reader& read,
                                      const Writer& write, const Progress& progress)
{
    // A negative reported latency is treated as none.
    latency = juce::jmax (0, processor.getLatencySamples());

    // One buffer serves as both input and output, so it needs the larger of the two channel
    // counts.
    const auto numChannels = juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels());
    const auto numOutputSamples = numInputSamples + tailSamples;
    // Example: 1000 input samples, a 200-sample tail and 64 samples of latency give 1264 processed
    // and 1200 written.
    const auto numProcessedSamples = numOutputSamples + latency;

    juce::AudioBuffer<float> block (numChannels, blockSize);
    juce::MidiBuffer midi;

    for (int position = 0; position < preRollSamples; position += blockSize)
    {
        block.setSize (numChannels, juce::jmin (blockSize, preRollSamples - position), false, false, true);
        block.clear();
        midi.clear();
        processor.processBlock (block, midi);
    }

    for (juce::int64 position = 0; position < numProcessedSamples; position += blockSize)
    {
        const auto numSamples = (int) juce::jmin ((juce::int64) blockSize, numProcessedSamples - position);
        // Blocks past the input get fewer or no input samples, and the clear above leaves the rest
        // silent.
        const auto numInput = (int) juce::jlimit ((juce::int64) 0, (juce::int64) numSamples, numInputSamples - position);

        block.setSize (numChannels, numSamples, false, false, true);
        block.clear();

        if (numInput > 0 && ! read (block, position, numInput))
            return juce::Result::fail ("reading the input failed at sample " + juce::String (position));

        midi.clear();
        processor.processBlock (block, midi);

        // Output sample n of the processor belongs to input sample n - latency.
        const auto skip = (int) juce::jlimit ((juce::int64) 0, (juce::int64) numSamples, (juce::int64) latency - position);

        if (skip < numSamples && ! write (block, skip, numSamples - skip))
            return juce::Result::fail ("writing the output failed");

        if (progress != nullptr && ! progress ((double) (position + numSamples) / (double) numProcessedSamples))
            return juce::Result::fail ("stopped at sample " + juce::String (position + numSamples));
    }

    return juce::Result::ok();
}
