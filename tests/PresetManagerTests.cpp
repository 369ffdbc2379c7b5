/*
 * Tests the preset manager that each processor builds, using the documents and preset folders that
 * ScopedHome supplies. The first processor takes over an older preset folder once and writes a
 * Default.rcp. Later processors leave both of these alone. Saving writes the processor's full
 * serialised state, renames the current preset and clears the modified flag. Loading, rescanning
 * and deleting work through the presetFiles list, which is filled by rescanPresets. Each test
 * compares file bytes with stateOf, so a preset file must equal getStateInformation output byte
 * for byte.
 */
#include "TestHelpers.h"

#include "presets/ProcessorPresetManager.h"
#include "processor/DazazizidAudioProcessor.h"
#include "processor/ParameterIds.h"

#include <gtest/gtest.h>

namespace
{
// The reference content for a preset file. Tests compare saved files against this after the save,
// so the bytes must already carry the new preset name and the cleared modified flag.
juce::MemoryBlock stateOf (DazazizidAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

// The result of loadFileAsData is ignored, so an unreadable file only shows up as a mismatch in
// the test that compares the content.
juce::MemoryBlock contentOf (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block;
}

bool writeText (const juce::File& file, const juce::String& text)
{
    // The parent directory is created first so that nested paths such as "Drums/Kick.rcp" can be
    // written. Because of &&, nothing is written if creating the directory fails.
    return file.getParentDirectory().createDirectory() && file.replaceWithText (text);
}

// Collects the name of each changed property in the order the tree reports it, so a test can check
// both which changes a listener heard and their sequence.
struct PropertyRecorder : juce::ValueTree::Listener
{
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override
    {
        heard.add (property.toString());
    }

    juce::StringArray heard;
};
} // namespace

// Copying happens only when no preset folder content has been set up yet. Originals are copied,
// not moved, and the copy is never repeated by later processors.
TEST (PresetFolder, FirstRunTakesOverTheDocumentsFolderOnce)
{
    ScopedHome home;
    const auto older = home.documents().getChildFile ("Orvanix/Presets/Vorsk2");
    ASSERT_TRUE (writeText (older.getChildFile ("Drums/Kick.rcp"), "kick"));
    ASSERT_TRUE (writeText (older.getChildFile ("Bus.rcp"), "bus"));

    {
        // The scope ends this processor before the file checks and before the second processor is
        // built, so each construction is seen on its own.
        DazazizidAudioProcessor processor;
        EXPECT_EQ (processor.presetManager->presetFolder, home.presetFolder());
    }

    EXPECT_EQ (home.presetFolder().getChildFile ("Drums/Kick.rcp").loadFileAsString(), "kick");
    EXPECT_EQ (home.presetFolder().getChildFile ("Bus.rcp").loadFileAsString(), "bus");
    // Default.rcp is added next to the copied presets; it is not taken from the older folder.
    EXPECT_TRUE (home.presetFolder().getChildFile ("Default.rcp").existsAsFile());
    EXPECT_TRUE (older.getChildFile ("Drums/Kick.rcp").existsAsFile()) << "the older folder stays";

    // Later runs copy nothing again, even when the older folder changed.
    ASSERT_TRUE (writeText (older.getChildFile ("Late.rcp"), "late"));
    // The changed Bus.rcp and the new Late.rcp show that the second run neither copies again nor
    // overwrites, rather than just finding identical files.
    ASSERT_TRUE (writeText (older.getChildFile ("Bus.rcp"), "changed"));
    DazazizidAudioProcessor later;
    EXPECT_FALSE (home.presetFolder().getChildFile ("Late.rcp").exists());
    EXPECT_EQ (home.presetFolder().getChildFile ("Bus.rcp").loadFileAsString(), "bus");
}

// A fresh processor selects "Default", starts unmodified and writes its own initial state as
// Default.rcp. Any existing file at that path is kept as it is on later runs.
TEST (PresetFolder, DefaultPresetIsWrittenWhenMissingAndNeverOverwritten)
{
    ScopedHome home;
    const auto defaultPreset = home.presetFolder().getChildFile ("Default.rcp");

    {
        DazazizidAudioProcessor processor;
        EXPECT_EQ (processor.apvts->state.getProperty ("Current_Selected_Preset").toString(), "Default");
        EXPECT_FALSE (static_cast<bool> (processor.apvts->state.getProperty ("Preset_Has_Been_Modified")));
        ASSERT_TRUE (defaultPreset.existsAsFile());
        // The default file holds exactly the state of a newly built processor, so loading it
        // returns every parameter to its initial value.
        EXPECT_EQ (contentOf (defaultPreset), stateOf (processor));
    }

    ASSERT_TRUE (writeText (defaultPreset, "someone else's default"));
    DazazizidAudioProcessor again;
    EXPECT_EQ (defaultPreset.loadFileAsString(), "someone else's default");
}

// A directory at the Default.rcp path is neither replaced nor emptied, yet the processor still
// reports "Default" as selected and unmodified.
TEST (PresetFolder, DirectoryNamedLikeTheDefaultPresetIsLeftAlone)
{
    ScopedHome home;
    const auto impostor = home.presetFolder().getChildFile ("Default.rcp");
    ASSERT_TRUE (writeText (impostor.getChildFile ("inside.txt"), "x"));

    DazazizidAudioProcessor processor;
    EXPECT_TRUE (impostor.isDirectory());
    EXPECT_EQ (impostor.getChildFile ("inside.txt").loadFileAsString(), "x");
    EXPECT_EQ (processor.apvts->state.getProperty ("Current_Selected_Preset").toString(), "Default");
    EXPECT_FALSE (static_cast<bool> (processor.apvts->state.getProperty ("Preset_Has_Been_Modified")));
}

// Saving to an explicit file replaces all of its old content. The preset name becomes the file
// name without its extension, and the saved bytes restore name, flag and parameters in another
// processor.
TEST (PresetSaving, ReplacesContentAndLoadsBackUnderItsOwnName)
{
    ScopedHome home;
    DazazizidAudioProcessor processor;
    auto& manager = *processor.presetManager;
    const auto file = manager.presetFolder.getChildFile ("Snare Crack.rcp");
    // The stale text is about 14,000 characters, long enough that any bytes left past the end of
    // the new state would break the equality check below.
    ASSERT_TRUE (writeText (file, juce::String::repeatedString ("stale content ", 1000)));

    // The flag is set first so that the save can be seen to clear it.
    processor.apvts->state.setProperty (manager.presetModifiedId, true, nullptr);
    auto* crush = processor.apvts->getParameter (ParameterIds::crush);
    // setValueNotifyingHost takes a normalised 0 to 1 value, so 0.25 is a quarter of crush's
    // range.
    crush->setValueNotifyingHost (0.25f);

    manager.savePreset (nullptr, file);

    const auto saved = contentOf (file);
    EXPECT_EQ (saved, stateOf (processor));
    EXPECT_EQ (processor.apvts->state.getProperty (manager.currentPresetId).toString(), "Snare Crack");

    // A second processor, restored only from the saved bytes, shows what a host reloading the
    // session would get.
    DazazizidAudioProcessor other;
    other.setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
    EXPECT_EQ (other.apvts->state.getProperty ("Current_Selected_Preset").toString(), "Snare Crack");
    EXPECT_FALSE (static_cast<bool> (other.apvts->state.getProperty ("Preset_Has_Been_Modified")));
    EXPECT_FLOAT_EQ (other.apvts->getParameter (ParameterIds::crush)->getValue(), 0.25f);
}

// The first savePreset argument is a listener that hears neither of the two property changes the
// save makes, while other listeners hear both.
TEST (PresetSaving, ExcludedListenerHearsNeitherPropertyChange)
{
    ScopedHome home;
    DazazizidAudioProcessor processor;
    auto& manager = *processor.presetManager;
    // The flag is set before the recorders are attached, so this change is not part of what they
    // hear.
    processor.apvts->state.setProperty (manager.presetModifiedId, true, nullptr);

    PropertyRecorder excluded, other;
    processor.apvts->state.addListener (&excluded);
    processor.apvts->state.addListener (&other);

    manager.savePreset (&excluded, manager.presetFolder.getChildFile ("Bus Glue.rcp"));

    EXPECT_TRUE (excluded.heard.isEmpty());
    // The order is part of the contract: the preset name changes first, then the modified flag.
    EXPECT_EQ (other.heard, juce::StringArray ({ "Current_Selected_Preset", "Preset_Has_Been_Modified" }));

    // The recorders are destroyed before the processor, so they are detached here rather than left
    // registered on its state tree.
    processor.apvts->state.removeListener (&excluded);
    processor.apvts->state.removeListener (&other);
}

// With an empty file, savePreset asks chooseFileToSave, passing a suggested file in the preset
// folder. An empty answer cancels the save and leaves files, name and flag unchanged.
TEST (PresetSaving, ChooserPicksTheFileAndCancellingChangesNothing)
{
    ScopedHome home;
    DazazizidAudioProcessor processor;
    auto& manager = *processor.presetManager;
    processor.apvts->state.setProperty (manager.presetModifiedId, true, nullptr);

    juce::File suggested;
    juce::File answer;
    // The hook replaces the chooser. It captures by reference so that the test can change the
    // answer between the two saves and read back each suggestion.
    manager.chooseFileToSave = [&] (const juce::File& suggestion)
    {
        suggested = suggestion;
        return answer;
    };

    // A recursive listing of files and directories, used to show that the cancelled save created
    // nothing anywhere under the folder.
    const auto filesBefore = manager.presetFolder.findChildFiles (juce::File::findFilesAndDirectories, true);
    // answer is still a default-constructed File here, which the manager treats as a cancel.
    manager.savePreset (nullptr, {});

    EXPECT_EQ (suggested.getFullPathName(), manager.presetFolder.getChildFile ("New Preset.rcp").getFullPathName());
    EXPECT_EQ (manager.presetFolder.findChildFiles (juce::File::findFilesAndDirectories, true).size(), filesBefore.size());
    EXPECT_EQ (processor.apvts->state.getProperty (manager.currentPresetId).toString(), "Default");
    EXPECT_TRUE (static_cast<bool> (processor.apvts->state.getProperty (manager.presetModifiedId)));

    // With "New Preset" taken the suggestion moves on to a numbered name.
    ASSERT_TRUE (writeText (manager.presetFolder.getChildFile ("New Preset.rcp"), "x"));
    // The chosen name differs from the suggestion, so the checks below prove the save follows the
    // chooser's answer.
    answer = manager.presetFolder.getChildFile ("Chosen.rcp");
    manager.savePreset (nullptr, {});

    // With "New Preset.rcp" taken, the suggestion becomes "New Preset(2).rcp", with no space
    // before the number.
    EXPECT_EQ (suggested.getFullPathName(), manager.presetFolder.getChildFile ("New Preset(2).rcp").getFullPathName());
    EXPECT_EQ (contentOf (answer), stateOf (processor));
    EXPECT_EQ (processor.apvts->state.getProperty (manager.currentPresetId).toString(), "Chosen");
    EXPECT_FALSE (static_cast<bool> (processor.apvts->state.getProperty (manager.presetModifiedId)));
}

// Files are saved at two crush values so that loading can be checked by parameter value. The
// extension check ignores case, since "Alpha.RCP" is listed, while notes.txt is skipped.
TEST (PresetFiles, RescanLoadAndDeleteWorkThroughTheListedFiles)
{
    ScopedHome home;
    DazazizidAudioProcessor processor;
    auto& manager = *processor.presetManager;
    auto* crush = processor.apvts->getParameter (ParameterIds::crush);

    crush->setValueNotifyingHost (0.75f);
    // The test creates Drums itself before saving into it.
    const auto nested = manager.presetFolder.getChildFile ("Drums/kick.rcp");
    ASSERT_TRUE (nested.getParentDirectory().createDirectory());
    manager.savePreset (nullptr, nested);
    crush->setValueNotifyingHost (0.1f);
    manager.savePreset (nullptr, manager.presetFolder.getChildFile ("Alpha.RCP"));
    ASSERT_TRUE (writeText (manager.presetFolder.getChildFile ("notes.txt"), "not a preset"));

    // Sub-folders first, depth-first, then the folder's own presets by name.
    const auto scanned = manager.rescanPresets();
    // The expected order is the Drums preset, then Alpha.RCP, then Default.rcp: sub-folder presets
    // come before the top folder's presets, which are sorted by name.
    const juce::Array<juce::File> expected { nested, manager.presetFolder.getChildFile ("Alpha.RCP"),
                                             manager.presetFolder.getChildFile ("Default.rcp") };
    EXPECT_EQ (manager.presetFiles, expected);
    ASSERT_EQ (scanned.subFolders.size(), 1u);
    EXPECT_EQ (scanned.subFolders[0].name, "Drums");
    EXPECT_EQ (scanned.subFolders[0].presets, juce::Array<juce::File> { nested });
    // The top level holds two presets, Alpha and Default; the nested preset appears only under its
    // sub-folder.
    EXPECT_EQ (scanned.presets.size(), 2);

    EXPECT_TRUE (manager.loadPreset (nested));
    EXPECT_FLOAT_EQ (processor.apvts->getParameter (ParameterIds::crush)->getValue(), 0.75f);
    // The selected name is the file name without its extension, keeping its lower case.
    EXPECT_EQ (processor.apvts->state.getProperty (manager.currentPresetId).toString(), "kick");

    // A missing file and an empty File both return false, and neither touches the parameters, as
    // the next check shows.
    EXPECT_FALSE (manager.loadPreset (manager.presetFolder.getChildFile ("Missing.rcp")));
    EXPECT_FALSE (manager.loadPreset ({}));
    EXPECT_FLOAT_EQ (processor.apvts->getParameter (ParameterIds::crush)->getValue(), 0.75f) << "a failed load changes nothing";

    // Index 3 equals the list size, so it is out of range just like -1 and 99.
    for (const auto index : { -1, 3, 99 })
        EXPECT_FALSE (manager.deletePreset (index)) << index;

    EXPECT_TRUE (manager.deletePreset (0));
    EXPECT_FALSE (nested.exists());
    // deletePreset does not shrink presetFiles, so index 0 still names the deleted file and the
    // second delete fails until a rescan.
    EXPECT_FALSE (manager.deletePreset (0)) << "the listed file is gone";

    manager.rescanPresets();
    // Two files are left, Alpha.RCP and Default.rcp.
    EXPECT_EQ (manager.presetFiles.size(), 2);
}
