// Feeds arbitrary bytes to the plug-in as restored state or as a preset file, then runs a block
// to make sure whatever was accepted leaves the chain finite.
//
//   Vorsk2StateFuzzer -max_total_time=60 -timeout=10 corpus/
//
// With VORSK2_FUZZ_SEED_DIR set, start-up first writes real preset files there as seeds.

#include "ScopedTestEnvironment.h"

#include "presets/ProcessorPresetManager.h"
#include "processor/DazazizidAudioProcessor.h"

#include <cmath>
#include <cstdlib>

namespace
{
struct FuzzWorld
{
    FuzzWorld()
    {
        processor = std::make_unique<DazazizidAudioProcessor>();
        processor->prepareToPlay (48000.0, 256);
        initialState = stateOf (*processor);
    }

    /** Every input starts from the same prepared processor, so a crash reproduces from its input
        alone, and nothing an input made outlives it: JUCE's leak counter of a class first made
        after the tear-down was registered is gone before the tear-down runs. */
    void restore()
    {
        processor->setStateInformation (initialState.getData(), static_cast<int> (initialState.getSize()));
        processor->prepareToPlay (48000.0, 256);
    }

    static juce::MemoryBlock stateOf (DazazizidAudioProcessor& p)
    {
        juce::MemoryBlock block;
        p.getStateInformation (block);
        return block;
    }

    void writeSeeds (const juce::File& folder)
    {
        folder.createDirectory();
        auto& manager = *processor->presetManager;
        juce::Random random (42);

        for (int i = 0; i < 6; ++i)
        {
            for (auto* parameter : processor->getParameters())
                parameter->setValueNotifyingHost (i == 0 ? parameter->getDefaultValue() : random.nextFloat());

            manager.savePreset (nullptr, folder.getChildFile ("seed" + juce::String (i) + manager.presetExtension));
        }

        restore();
    }

    ScopedTestEnvironment environment;
    std::unique_ptr<DazazizidAudioProcessor> processor;
    juce::MemoryBlock initialState;
    juce::AudioBuffer<float> audio { 2, 256 };
    juce::MidiBuffer midi;
};

FuzzWorld* world = nullptr;
} // namespace

// libFuzzer's entry points.
extern "C" int LLVMFuzzerInitialize (int*, char***);
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    world = new FuzzWorld();

    // libFuzzer has no tear-down: without this, JUCE's leak check reports the world at exit.
    std::atexit ([] { delete world; });

    if (const auto* seeds = std::getenv ("VORSK2_FUZZ_SEED_DIR"))
        world->writeSeeds (juce::File::getCurrentWorkingDirectory().getChildFile (seeds)); // may be relative

    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& processor = *world->processor;
    processor.setStateInformation (data, static_cast<int> (size));

    // The same bytes as a preset file on disk, read back the way the preset box loads one.
    const auto file = world->environment.home.folder.getChildFile ("fuzzed.rcp");
    file.replaceWithData (data, size);
    juce::MemoryBlock loaded;
    file.loadFileAsData (loaded);
    processor.setStateInformation (loaded.getData(), static_cast<int> (loaded.getSize()));

    world->audio.clear();
    world->audio.setSample (0, 0, 1.0f);
    world->audio.setSample (1, 0, -1.0f);
    processor.processBlock (world->audio, world->midi);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < world->audio.getNumSamples(); ++i)
            if (! std::isfinite (world->audio.getSample (channel, i)))
                std::abort();

    world->restore();
    return 0;
}
