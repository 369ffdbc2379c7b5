#include "presets/ProcessorPresetManager.h"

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

    if (! defaultPreset.existsAsFile())
        savePreset (nullptr, defaultPreset);
}

juce::File ProcessorPresetManager::settlePresetFolder()
{
    const auto appData = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                             .getChildFile (presetSubPath);
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
                               .getChildFile (presetSubPath);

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
        file = chooseFileToSave (presetFolder.getNonexistentChildFile ("New Preset", presetExtension, true));

        // A cancelled chooser must not clear the current preset's name.
        if (file == juce::File())
            return;
    }

    if (file.existsAsFile())
        file.deleteFile();

    auto& state = valueTreeState.state;
    state.setPropertyExcludingListener (listenerToExclude, currentPresetId, file.getFileNameWithoutExtension(), nullptr);
    state.setPropertyExcludingListener (listenerToExclude, presetModifiedId, false, nullptr);

    juce::MemoryBlock bytes;
    processor.getStateInformation (bytes);

    juce::FileOutputStream stream (file, 16384);

    if (stream.openedOk() && bytes.getSize() > 0)
        stream.write (bytes.getData(), bytes.getSize());
}

juce::File ProcessorPresetManager::chooseFileToSaveModally (const juce::File& suggestion) const
{
    juce::FileChooser chooser ("Choose output file location...", suggestion, "*" + presetExtension, true);

    if (chooser.browseForFileToSave (true))
        return chooser.getResult();

    return {};
}
