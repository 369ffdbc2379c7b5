/*
 * Handles preset files as whole processor states: a save writes the bytes of getStateInformation()
 * to a file, and a load hands a file's bytes to setStateInformation(). The preset name and the
 * modified flag are properties of the state tree, and a save sets both before it asks the
 * processor for its state. Scans walk the folder recursively and rebuild presetFiles in the
 * depth-first order in which the box numbers its items, so an index into one is an index into the
 * other.
 */
#include "presets/ProcessorPresetManager.h"

#include <algorithm>

namespace
{
const char* const presetSubPath = "Orvanix/Presets/Vorsk2/";
}

ProcessorPresetManager::ProcessorPresetManager (juce::AudioProcessor& processorToUse,
                                                juce::AudioProcessorValueTreeState& stateToUse,
                                                const juce::File& folder)
    : processor (processorToUse),
      valueTreeState (stateToUse),
      presetFolder (folder),
      chooseFileToSave ([this] (const juce::File& suggestion) { return chooseFileToSaveModally (suggestion); })
{
    if (! presetFolder.exists())
        presetFolder.createDirectory();

    valueTreeState.state.setProperty (currentPresetId, "Default", nullptr);
    valueTreeState.state.setProperty (presetModifiedId, false, nullptr);

    const auto defaultPreset = presetFolder.getChildFile ("Default" + presetExtension);

    // The default preset is written from the initial state only when no such file exists. Passing
    // a file means no chooser opens.
    if (! defaultPreset.existsAsFile())
        savePreset (nullptr, defaultPreset);
}

juce::File ProcessorPresetManager::settlePresetFolder()
{
    const auto appData = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                             .getChildFile (presetSubPath);
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
                               .getChildFile (presetSubPath);

    // The documents folder is copied only when the application data folder does not exist yet, so
    // an existing one is never overwritten.
    if (documents.isDirectory() && ! appData.isDirectory())
    {
        appData.createDirectory();
        documents.copyDirectoryTo (appData);
    }
    else if (! appData.isDirectory())
    {
        appData.createDirectory();
    }

    return appData;
}

void ProcessorPresetManager::savePreset (juce::ValueTree::Listener* listenerToExclude, juce::File file)
{
    if (file == juce::File())
    {
        // The suggestion is "New Preset" with the extension, or a bracketed numbered variant such
        // as "New Preset (2)" when that name is taken.
        file = chooseFileToSave (presetFolder.getNonexistentChildFile ("New Preset", presetExtension, true));

        // A cancelled chooser must not clear the current preset's name.
        if (file == juce::File())
            return;
    }

    // FileOutputStream appends to an existing file, so the old file is deleted first to have the
    // new state replace it.
    if (file.existsAsFile())
        file.deleteFile();

    auto& state = valueTreeState.state;
    // The excluded listener, usually the box that asked for the save, gets no callback for these
    // two changes.
    state.setPropertyExcludingListener (listenerToExclude, currentPresetId, file.getFileNameWithoutExtension(), nullptr);
    state.setPropertyExcludingListener (listenerToExclude, presetModifiedId, false, nullptr);

    juce::MemoryBlock bytes;
    processor.getStateInformation (bytes);

    juce::FileOutputStream stream (file, 16384);

    // A state of zero bytes writes nothing.
    if (stream.openedOk() && bytes.getSize() > 0)
        stream.write (bytes.getData(), bytes.getSize());
}

bool ProcessorPresetManager::loadPreset (const juce::File& file)
{
    juce::FileInputStream stream (file);

    if (! stream.openedOk())
        return false;

    juce::MemoryBlock data;
    stream.readIntoMemoryBlock (data);
    // The whole file is passed as the state, with its size narrowed to int.
    processor.setStateInformation (data.getData(), static_cast<int> (data.getSize()));
    return true;
}

bool ProcessorPresetManager::deletePreset (int index)
{
    // An index out of range yields an empty file, which does not exist, so the call returns false.
    const auto file = juce::isPositiveAndBelow (index, presetFiles.size()) ? presetFiles[index] : juce::File();

    if (! file.existsAsFile())
        return false;

    file.deleteFile();
    return true;
}

ProcessorPresetManager::ScannedFolder ProcessorPresetManager::rescanPresets()
{
    // scanFolder() appends to presetFiles, so the list is emptied before the scan.
    presetFiles.clear();
    return scanFolder (presetFolder);
}

ProcessorPresetManager::ScannedFolder ProcessorPresetManager::scanFolder (const juce::File& folder)
{
    ScannedFolder scanned { folder.getFileNameWithoutExtension(), {}, {} };
    std::vector<juce::File> presets;

    // The iteration itself is not recursive: each directory is scanned by its own call, and
    // symbolic links are followed.
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories,
                                                            juce::File::FollowSymlinks::yes))
    {
        const auto& file = entry.getFile();

        if (file.hasFileExtension (presetExtension))
            presets.push_back (file);
        else if (entry.isDirectory())
            scanned.subFolders.push_back (scanFolder (file));
    }

    // Case-insensitive by full path, equal keys keeping their listing order.
    std::stable_sort (presets.begin(), presets.end(), [] (const juce::File& a, const juce::File& b)
    {
        return a.getFullPathName().compareIgnoreCase (b.getFullPathName()) < 0;
    });

    // A folder's own presets are appended only after the recursive calls for its sub-folders have
    // appended theirs, matching the order of the box's items.
    for (const auto& file : presets)
    {
        scanned.presets.add (file);
        presetFiles.add (file);
    }

    return scanned;
}

juce::File ProcessorPresetManager::chooseFileToSaveModally (const juce::File& suggestion) const
{
    // Passing true makes the chooser warn before overwriting an existing file.
    juce::FileChooser chooser ("Choose output file location...", suggestion, "*" + presetExtension, true);

    if (chooser.browseForFileToSave (true))
        return chooser.getResult();

    return {};
}
