/*
 * Drives PresetBox, the combo box over a ProcessorPresetManager's preset folder: how a scan builds
 * nested menus and numbers their items, how a parameter move marks the shown name with a trailing
 * asterisk, and how saving, picking an item, picking a file that has vanished and a host's
 * setStateInformation each update the box. The fixture keeps a ScopedHome, the processor under
 * test and a second "author" processor that only writes preset files and state bytes, so preparing
 * data never changes the processor under test. Updates reach the box through the message loop, so
 * tests poll with pumpUntil or pump a fixed time before checking.
 */
#include "MessageLoopHelpers.h"
#include "TestHelpers.h"

#include "presets/PresetBox.h"
#include "processor/DazazizidAudioProcessor.h"
#include "processor/ParameterIds.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
// The parent folder is created first; false from either step goes back to the caller's ASSERT.
bool writeText (const juce::File& file, const juce::String& text)
{
    return file.getParentDirectory().createDirectory() && file.replaceWithText (text);
}

// Returns the normalised 0 to 1 value, the same scale setValueNotifyingHost takes, so written and
// read values compare directly.
float knob6Of (DazazizidAudioProcessor& processor)
{
    return processor.apvts->getParameter (ParameterIds::crush)->getValue();
}

// Captures the processor's full state through the call a host uses to save a project.
juce::MemoryBlock stateBytes (DazazizidAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

/** One processor with a preset box on it, and a second processor that writes preset files and
    state bytes with chosen settings. */
struct PresetBoxTest : ::testing::Test
{
    ScopedHome home;
    DazazizidAudioProcessor processor;
    // Members are built in declaration order, so manager and folder are bound only once processor
    // exists.
    ProcessorPresetManager& manager = *processor.presetManager;
    // Copied once when the fixture is built; files the tests write go here, and this is the folder
    // the box's scan lists.
    const juce::File folder = manager.presetFolder;
    DazazizidAudioProcessor author;
    std::unique_ptr<PresetBox> box;

    // The box goes before the processors it watches, then the loop is pumped briefly so messages
    // it posted are handled while the processor still exists.
    ~PresetBoxTest() override
    {
        box.reset();
        pumpMessages (10);
    }

    /** The author's state with knob6 at the given normalised value and the given preset properties. */
    juce::MemoryBlock authorState (float knob6, const juce::String& name, bool modified)
    {
        // Only the author changes, so the returned bytes carry these settings while the processor
        // under test keeps its own.
        author.apvts->getParameter (ParameterIds::crush)->setValueNotifyingHost (knob6);
        author.apvts->state.setProperty ("Current_Selected_Preset", name, nullptr);
        author.apvts->state.setProperty ("Preset_Has_Been_Modified", modified, nullptr);
        return stateBytes (author);
    }

    juce::File writePreset (const juce::String& relativePath, float knob6)
    {
        const auto file = folder.getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        author.apvts->getParameter (ParameterIds::crush)->setValueNotifyingHost (knob6);
        // The author has no box, so nullptr is passed where the editor's save button passes its
        // own box.
        author.presetManager->savePreset (nullptr, file);
        return file;
    }

    // Tests call this after writing their files, so the menu the box builds lists them.
    void makeBox() { box = std::make_unique<PresetBox> (manager); }

    // The position in the manager's flat file list, which is also the box's item index; -1 if the
    // scan did not find the file.
    int indexOf (const juce::File& file) const { return manager.presetFiles.indexOf (file); }

    void moveKnob6 (float value) { processor.apvts->getParameter (ParameterIds::crush)->setValueNotifyingHost (value); }

    juce::var stateProperty (const char* name) const { return processor.apvts->state.getProperty (name); }
};

// The iterator is not recursive, so only this menu's own items are seen; sub-menu headers are
// skipped and only preset names kept.
juce::StringArray presetNamesOf (const juce::PopupMenu& menu)
{
    juce::StringArray names;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().subMenu == nullptr)
            names.add (it.getItem().text);

    return names;
}

// The returned pointer points into the menu's own item and is valid only while that menu lives.
const juce::PopupMenu::Item* subMenuNamed (const juce::PopupMenu& menu, const juce::String& name)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().subMenu != nullptr && it.getItem().text == name)
            return &it.getItem();

    return nullptr;
}
} // namespace

// Eight presets over three folders, plus a text file and an empty folder; with the Default preset
// already present, the scan counts nine.
TEST_F (PresetBoxTest, ScanListsSubFoldersFirstThenPresetsByCaseInsensitiveNameWithDepthFirstIds)
{
    // c.RCP shows the extension match ignores case; Drums.v2 must appear as a menu named Drums.
    for (auto* path : { "b.rcp", "A.rcp", "c.RCP", "kick.rcp", "Drums.v2/Snare.rcp", "Drums.v2/kick.rcp",
                        "Drums.v2/Hat.rcp", "Deep/Inner/x.rcp" })
        writePreset (path, 0.5f);

    ASSERT_TRUE (writeText (folder.getChildFile ("notes.txt"), "not a preset"));
    ASSERT_TRUE (folder.getChildFile ("Empty").createDirectory());
    // Selection is by name only, and both kick presets match it; the last check shows which one
    // wins.
    manager.valueTreeState.state.setProperty ("Current_Selected_Preset", "kick", nullptr);

    makeBox();
    const auto& root = *box->getRootMenu();

    // The root menu: its three sub-folders (in listing order) before its own presets.
    juce::StringArray rootEntries;
    for (juce::PopupMenu::MenuItemIterator it (root); it.next();)
        rootEntries.add ((it.getItem().subMenu != nullptr ? "/" : "") + it.getItem().text);

    // Eight = three sub-menus (Drums, Deep, Empty) plus five presets: A, b, c, Default and kick.
    ASSERT_EQ (rootEntries.size(), 8);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE (rootEntries[i].startsWith ("/")) << rootEntries[i];

    // Sorting ignores case, so A, b and c sit together; Default comes from the folder as it stood
    // before this test wrote anything.
    EXPECT_EQ (presetNamesOf (root), juce::StringArray ({ "A", "b", "c", "Default", "kick" }));

    const auto* drums = subMenuNamed (root, "Drums");
    const auto* deep = subMenuNamed (root, "Deep");
    const auto* empty = subMenuNamed (root, "Empty");
    ASSERT_TRUE (drums != nullptr && deep != nullptr && empty != nullptr) << rootEntries.joinIntoString (", ");
    EXPECT_EQ (presetNamesOf (*drums->subMenu), juce::StringArray ({ "Hat", "kick", "Snare" }));
    EXPECT_TRUE (drums->isEnabled);
    EXPECT_FALSE (empty->isEnabled) << "an empty sub-folder shows as a disabled sub-menu";
    const auto* inner = subMenuNamed (*deep->subMenu, "Inner");
    ASSERT_NE (inner, nullptr);
    EXPECT_TRUE (deep->isEnabled) << "a folder holding only folders still counts its deeper presets";
    EXPECT_EQ (presetNamesOf (*inner->subMenu), juce::StringArray ({ "x" }));

    // Ids run 1, 2, 3... through every sub-menu in counting order, matching the manager's files.
    int expectedId = 1;
    // The second argument makes the iterator descend into sub-menus, so the ids are checked in the
    // depth-first order the menu was built in.
    for (juce::PopupMenu::MenuItemIterator it (root, true); it.next();)
    {
        const auto& item = it.getItem();
        // Sub-menu headers carry id 0 and are not counted.
        if (item.itemID == 0)
            continue;

        ASSERT_EQ (item.itemID, expectedId);
        // Item id n corresponds to presetFiles[n - 1] and to box item index n - 1.
        const auto& file = manager.presetFiles.getReference (expectedId - 1);
        EXPECT_EQ (file.getFileNameWithoutExtension(), item.text);
        EXPECT_EQ (box->getItemText (expectedId - 1), item.text);
        ++expectedId;
    }

    // 9 = 5 in the root + 3 in Drums + 1 in Inner.
    EXPECT_EQ (expectedId - 1, 9);
    EXPECT_EQ (box->getNumItems(), 9);
    EXPECT_EQ (manager.presetFiles.size(), 9);

    // Two presets named "kick": the one in the sub-folder comes first in counting order.
    EXPECT_EQ (box->getText(), "kick");
    // Drums.v2 is listed among the folders, before the root's presets, so its kick has the lower
    // index and is the one selected.
    EXPECT_EQ (box->getSelectedItemIndex(), indexOf (folder.getChildFile ("Drums.v2/kick.rcp")));
}

TEST_F (PresetBoxTest, EmptyFolderListsNothing)
{
    // Without Default the folder holds no presets at all.
    folder.getChildFile ("Default.rcp").deleteFile();
    manager.valueTreeState.state.setProperty ("Current_Selected_Preset", "", nullptr);
    makeBox();

    EXPECT_EQ (box->getNumItems(), 0);
    EXPECT_TRUE (manager.presetFiles.isEmpty());
    EXPECT_EQ (box->getSelectedItemIndex(), -1);
    EXPECT_EQ (box->getTextWhenNothingSelected(), "No Preset Selected");
    EXPECT_EQ (box->getTextWhenNoChoicesAvailable(), "No Presets In Directory");
}

// Follows the modified mark through its life: set by a parameter move, cleared by a save and again
// by loading another preset.
TEST_F (PresetBoxTest, ParameterMoveMarksThePresetAndSavingOrLoadingClearsTheMark)
{
    const auto bright = writePreset ("Bright.rcp", 0.8f);
    makeBox();
    const auto defaultFile = folder.getChildFile ("Default.rcp");
    ASSERT_EQ (box->getText(), "Default");
    ASSERT_EQ (box->getSelectedItemIndex(), indexOf (defaultFile));

    moveKnob6 (0.3f);
    // The mark arrives through the message loop, so it is polled for rather than checked at once.
    ASSERT_TRUE (pumpUntil ([&] { return box->getText() == "Default*"; })) << box->getText();
    EXPECT_EQ (box->getSelectedItemIndex(), -1) << "the marked text matches no item";
    EXPECT_TRUE (static_cast<bool> (stateProperty ("Preset_Has_Been_Modified")));

    // Saving as the editor's save button does: the box is left out, then refreshed.
    const auto saved = folder.getChildFile ("Saved.rcp");
    // The box is passed in so the save leaves it alone; refresh then rescans and selects the saved
    // file.
    manager.savePreset (box.get(), saved);
    box->refresh();
    EXPECT_EQ (box->getText(), "Saved");
    EXPECT_EQ (box->getSelectedItemIndex(), indexOf (saved));
    pumpMessages (100);
    EXPECT_EQ (box->getText(), "Saved") << "the reload that the refresh queued loads the same state";
    EXPECT_FALSE (static_cast<bool> (stateProperty ("Preset_Has_Been_Modified")));
    // The value moved by hand, 0.3, survives both the save and the reload that follows it.
    EXPECT_FLOAT_EQ (knob6Of (processor), 0.3f);

    moveKnob6 (0.6f);
    ASSERT_TRUE (pumpUntil ([&] { return box->getText() == "Saved*"; })) << box->getText();

    // An asynchronous notification, as a click sends, so the load only happens once the loop is
    // pumped.
    box->setSelectedItemIndex (indexOf (bright), juce::sendNotificationAsync);
    ASSERT_TRUE (pumpUntil ([&] { return stateProperty ("Current_Selected_Preset") == "Bright"; }));
    pumpMessages (700); // long enough for the parameter state to write its values back into the tree
    EXPECT_EQ (box->getText(), "Bright");
    EXPECT_EQ (box->getSelectedItemIndex(), indexOf (bright));
    EXPECT_FALSE (static_cast<bool> (stateProperty ("Preset_Has_Been_Modified")));
    // 0.8 is the value written into Bright.rcp, replacing the 0.6 set by hand.
    EXPECT_FLOAT_EQ (knob6Of (processor), 0.8f);

    // The Values follow the loaded tree: writing them reaches the live state.
    box->presetModifiedValue = true;
    EXPECT_TRUE (static_cast<bool> (stateProperty ("Preset_Has_Been_Modified")));
}

namespace
{
struct VanishedCase
{
    bool cancel;
    float expectedKnob6;
    const char* expectedPreset;
};

class PresetBoxVanished : public PresetBoxTest,
                          public ::testing::WithParamInterface<VanishedCase>
{
};
} // namespace

// Gone.rcp is scanned and then deleted, so its item points at a missing file; Elsewhere.rcp lies
// outside the preset folder and holds knob6 at 0.1.
TEST_P (PresetBoxVanished, SelectingAVanishedFileAsksForAPreset)
{
    const auto gone = writePreset ("Gone.rcp", 0.9f);
    const auto elsewhere = home.folder.getChildFile ("Elsewhere.rcp");
    author.apvts->getParameter (ParameterIds::crush)->setValueNotifyingHost (0.1f);
    author.presetManager->savePreset (nullptr, elsewhere);

    makeBox();
    const auto before = knob6Of (processor);
    ASSERT_TRUE (gone.deleteFile());

    juce::Array<juce::File> asked;
    // Replaces the file picker and records the folder it starts in; an empty File return stands
    // for the user cancelling.
    box->chooseFileToOpen = [&] (const juce::File& startFolder)
    {
        asked.add (startFolder);
        return GetParam().cancel ? juce::File() : elsewhere;
    };

    box->setSelectedItemIndex (indexOf (gone), juce::sendNotificationAsync);
    ASSERT_TRUE (pumpUntil ([&] { return ! asked.isEmpty(); }));
    // Pumping a little longer after the first ask lets a second ask, or the load, happen before
    // anything is counted.
    pumpMessages (50);

    ASSERT_EQ (asked.size(), 1);
    EXPECT_EQ (asked[0], folder);
    // On cancel the knob keeps its earlier value and the preset name stays Default, the one
    // selected before.
    EXPECT_FLOAT_EQ (knob6Of (processor), GetParam().cancel ? before : GetParam().expectedKnob6);
    EXPECT_EQ (stateProperty ("Current_Selected_Preset").toString(), GetParam().expectedPreset);
}

// The generator gives the two runs the readable names Cancelled and Chosen.
INSTANTIATE_TEST_SUITE_P (CancelOrChoose, PresetBoxVanished,
                          ::testing::Values (VanishedCase { true, 0.0f, "Default" },
                                             VanishedCase { false, 0.1f, "Elsewhere" }),
                          [] (const auto& testCase) { return std::string (testCase.param.cancel ? "Cancelled" : "Chosen"); });

namespace
{
// name doubles as the test name and as what PrintTo prints; fromOtherThread runs the restore on a
// new thread; modified is the flag stored in the restored state.
struct RestoreCase
{
    const char* name;
    bool fromOtherThread;
    bool modified;
};

// gtest finds PrintTo by argument-dependent lookup in the parameter type's namespace, so failure
// messages show the case name instead of raw bytes.
void PrintTo (const RestoreCase& testCase, std::ostream* out) { *out << testCase.name; }

class PresetBoxHostRestore : public PresetBoxTest,
                             public ::testing::WithParamInterface<RestoreCase>
{
};
} // namespace

TEST_P (PresetBoxHostRestore, FollowsTheRestoredStateWithoutReloadingThePresetFile)
{
    // The file says 0.2 and the restored state says 0.7 under the same name, so the final value
    // shows which one was applied.
    const auto bright = writePreset ("Bright.rcp", 0.2f);
    const auto restored = authorState (0.7f, "Bright", GetParam().modified);
    makeBox();
    ASSERT_EQ (box->getText(), "Default");

    auto restore = [&] { processor.setStateInformation (restored.getData(), static_cast<int> (restored.getSize())); };

    // join blocks until the restore is done, so the pumping that follows only handles what it
    // posted to the message thread.
    if (GetParam().fromOtherThread)
        std::thread (restore).join();
    else
        restore();

    const auto expectedText = juce::String ("Bright") + (GetParam().modified ? "*" : "");
    ASSERT_TRUE (pumpUntil ([&] { return box->getText() == expectedText; })) << box->getText();
    pumpMessages (200);

    EXPECT_EQ (box->getText(), expectedText);
    // A modified name ends in an asterisk, matches no item and so leaves nothing selected.
    EXPECT_EQ (box->getSelectedItemIndex(), GetParam().modified ? -1 : indexOf (bright));
    EXPECT_FLOAT_EQ (knob6Of (processor), 0.7f) << "the host's state wins over the preset file of that name";

    // The Values are bound to the live tree, so the delete action's writes reach it.
    EXPECT_EQ (box->currentPresetValue.toString(), "Bright");
    // An empty name written through the box reaches the processor's tree at once, with no pumping.
    box->currentPresetValue = "";
    EXPECT_EQ (stateProperty ("Current_Selected_Preset").toString(), "");
}

// Both threads, each with and without the modified flag.
INSTANTIATE_TEST_SUITE_P (Threads, PresetBoxHostRestore,
                          ::testing::Values (RestoreCase { "MessageThread", false, false },
                                             RestoreCase { "MessageThreadModified", false, true },
                                             RestoreCase { "HostThread", true, false },
                                             RestoreCase { "HostThreadModified", true, true }),
                          [] (const auto& testCase) { return std::string (testCase.param.name); });

// Writing the tree from another thread must not change the box there; the mark appears only once
// the message loop runs.
TEST_F (PresetBoxTest, ChangesMadeOnAHostThreadReachTheBoxOnTheMessageThread)
{
    makeBox();
    moveKnob6 (0.42f);

    // Saving the state on the host's thread writes the moved value into the tree there.
    std::thread ([this] { stateBytes (processor); }).join();
    EXPECT_EQ (box->getText(), "Default") << "the box is not touched off the message thread";

    ASSERT_TRUE (pumpUntil ([&] { return box->getText() == "Default*"; })) << box->getText();
    EXPECT_TRUE (static_cast<bool> (stateProperty ("Preset_Has_Been_Modified")));
}
