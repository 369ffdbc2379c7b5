#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

/** Owns the preset folder and the two preset properties of the state, and saves presets. */
class ProcessorPresetManager
{
public:
    ProcessorPresetManager (juce::AudioProcessor& processor,
                            juce::AudioProcessorValueTreeState& valueTreeState,
                            const juce::File& presetFolder);

    /** Creates the preset folder below the user's application data, taking over an older
        folder below the user's documents the first time; returns the folder. */
    static juce::File settlePresetFolder();

    /** Saves the current state as a preset file and makes it the current preset.
        An empty file asks the user for one; cancelling the chooser changes nothing. */
    void savePreset (juce::ValueTree::Listener* listenerToExclude, juce::File file);

    juce::AudioProcessor& processor;
    juce::AudioProcessorValueTreeState& valueTreeState;
    const juce::Identifier presetModifiedId { "Preset_Has_Been_Modified" };
    const juce::Identifier currentPresetId { "Current_Selected_Preset" };
    juce::Array<juce::File> presetFiles;
    juce::File presetFolder;
    juce::String presetExtension { ".rcp" };

    /** Asks the user where to save; returns an empty file when cancelled. Replaceable so the
        save path can run without a modal loop. */
    std::function<juce::File (const juce::File& suggestion)> chooseFileToSave;

private:
    juce::File chooseFileToSaveModally (const juce::File& suggestion) const;
};
