/*
 * Runs processBlock in a loop on its own thread while the test thread sets every parameter to
 * random values, saves and reloads presets, and round-trips host state for 60 rounds. The audio
 * thread reports back only through atomics: whether any block held a non-finite sample, and how
 * many blocks ran.
 */
#include "ProcessorTestHelpers.h"
#include "TestHelpers.h"

#include "presets/ProcessorPresetManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// Run under ThreadSanitizer as well: the audio thread and the message thread share only atomics.
TEST (Concurrency, AudioThreadRunsWhileTheMessageThreadChangesEverything)
{
    ScopedHome home;
    ProcessorHarness host;
    auto& processor = host.processor;
    host.prepare (48000.0, 256);

    std::atomic<bool> running { true };
    std::atomic<bool> nonFinite { false };
    std::atomic<int> blocks { 0 };

    std::thread audioThread ([&]
    {
        auto input = makeTestSignal (2, 256, 48000.0);
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;

        while (running.load())
        {
            buffer.makeCopyOf (input, true);
            processor.processBlock (buffer, midi);
            // Once set, the flag stays set for the rest of the run.
            nonFinite = nonFinite || ! allFinite (buffer);
            ++blocks;
        }
    });

    auto& manager = *processor.presetManager;
    const auto& parameters = processor.getParameters();
    juce::Random random (99);
    juce::MemoryBlock hostState;

    for (int round = 0; round < 60; ++round)
    {
        for (auto* parameter : parameters)
            parameter->setValueNotifyingHost (random.nextFloat());

        // round % 4 cycles through four preset files, so later rounds overwrite files written
        // earlier.
        const auto preset = manager.presetFolder.getChildFile ("Round " + juce::String (round % 4) + manager.presetExtension);
        manager.savePreset (nullptr, preset);

        juce::MemoryBlock presetBytes;
        preset.loadFileAsData (presetBytes);
        processor.setStateInformation (presetBytes.getData(), static_cast<int> (presetBytes.getSize()));

        processor.getStateInformation (hostState);
        processor.setStateInformation (hostState.getData(), static_cast<int> (hostState.getSize()));

        // Let the parameter state's timer flush values into the tree, as it does in a host.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    // Waits for at least 50 blocks in total, so the final count check also holds where the audio
    // thread got little time.
    while (blocks.load() < 50)
        std::this_thread::yield();

    running = false;
    audioThread.join();

    EXPECT_FALSE (nonFinite.load());
    EXPECT_GE (blocks.load(), 50);
}
