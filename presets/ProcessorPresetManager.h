#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <vector>

/** Owns the preset folder and the two preset properties of the state, and the preset files'
    operations: save, load, delete and rescan. */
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

    /** Hands a preset file's whole content to the processor as its state; false, with nothing
        changed, when the file cannot be opened. */
    bool loadPreset (const juce::File& file);

    /** Deletes the preset file at an index of presetFiles; false, with nothing deleted, when no
        file exists there. A file that cannot be deleted counts as deleted. */
    bool deletePreset (int index);

    /** One folder of presets as a scan found it: its sub-folders in listing order, then its
        presets sorted by full path, case-insensitively. */
    struct ScannedFolder
    {
        juce::String name;
        std::vector<ScannedFolder> subFolders;
        juce::Array<juce::File> presets;
    };

    /** Scans the preset folder again and refills presetFiles in the order of the preset box's
        items: depth-first through the sub-folders, then each folder's own presets. */
    ScannedFolder rescanPresets();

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
    ScannedFolder scanFolder (const juce::File& folder);
};
