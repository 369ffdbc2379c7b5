/*
 * Drives the preset buttons through scripted scenarios and checks the files on disk, the preset
 * box and the sound. Each scenario writes preset files, each with its own crush value, and sets
 * the current preset; the editor then opens and the steps run one after another. After each step
 * the test checks the box text, the number of items, the crush value and, after a delete, that the
 * file is gone. Separate tests cover deleting the selected default and saving through a
 * replaceable file chooser, including a cancelled choice.
 */
#include "EditorTestHelpers.h"

#include <map>
#include <vector>

namespace
{
// Each preset file holds its own knob6 value, so the value tells which preset was loaded last.
const std::map<juce::String, float> presetKnob6 { { "A", 0.1f }, { "B", 0.2f }, { "C", 0.3f }, { "Default", 0.93f } };
// Differs from every preset's value, so a moved parameter cannot be mistaken for a load.
constexpr float movedKnob6 = 0.77f;
constexpr float initialKnob6 = -1.0f; // stands for the value the processor had before any load

// One press or parameter move, followed by the state expected after it.
struct Step
{
    const char* action; // "next", "previous", "delete" or "move"
    const char* text;   // the box's text afterwards
    float knob6;        // knob6 afterwards
    int items;          // the box's items afterwards
};

// The preset files to write, the value set as Current_Selected_Preset before the editor opens, and
// the steps to run.
struct Scenario
{
    const char* name;
    std::vector<const char*> presets;
    const char* currentPreset;
    std::vector<Step> steps;
};

void PrintTo (const Scenario& testCase, std::ostream* out) { *out << testCase.name; }

class EditorPresetButtons : public EditorTest,
                            public ::testing::WithParamInterface<Scenario>
{
protected:
    // Deletes Default.rcp so that only the listed presets exist, and writes Default again only if
    // it is listed. Each file is saved from the author processor after its crush value is set;
    // presetKnob6.at throws for a name that is not in the map.
    void writePresets()
    {
        DazazizidAudioProcessor author; // made first: a new processor writes a missing default preset
        auto& folder = processor.presetManager->presetFolder;
        folder.getChildFile ("Default.rcp").deleteFile();

        for (const auto* name : GetParam().presets)
        {
            author.apvts->getParameter (ParameterIds::crush)->setValueNotifyingHost (presetKnob6.at (name));
            author.presetManager->savePreset (nullptr, folder.getChildFile (juce::String (name) + ".rcp"));
        }

        processor.apvts->state.setProperty ("Current_Selected_Preset", GetParam().currentPreset, nullptr);
    }

    // Lets the message loop run after the click, so the box and the manager can catch up before
    // the checks.
    void press (juce::Button& button)
    {
        button.triggerClick();
        pumpMessages (60);
    }
};
} // namespace

TEST_P (EditorPresetButtons, ActOnThePresetFiles)
{
    writePresets();
    // Read before the editor opens, so it holds the value that steps written as initialKnob6
    // expect.
    const auto initial = parameterValue (ParameterIds::crush);
    ScopedEditor editor (processor);
    auto& box = editor->presetBox;
    pumpMessages (20);

    int stepNumber = 0;
    for (const auto& step : GetParam().steps)
    {
        SCOPED_TRACE ("step " + std::to_string (++stepNumber) + ": " + step.action);
        const auto action = juce::String (step.action);
        // Taken before the action, so a delete can be checked against the file that was selected.
        // With nothing selected the index is -1, juce::Array returns a default File, and the file
        // check below is skipped.
        const auto selectedFile = box.manager.presetFiles[box.getSelectedItemIndex()];

        if (action == "next")
            press (editor->nextPresetButton);
        else if (action == "previous")
            press (editor->previousPresetButton);
        else if (action == "delete")
            press (editor->deleteButton);
        else if (action == "move")
        {
            setParameter (ParameterIds::crush, movedKnob6);
            // Waits until the box marks the preset as modified with a trailing "*".
            ASSERT_TRUE (pumpUntil ([&] { return box.getText().endsWith ("*"); })) << box.getText();
        }

        EXPECT_EQ (box.getText(), step.text);
        EXPECT_FLOAT_EQ (parameterValue (ParameterIds::crush), step.knob6 == initialKnob6 ? initial : step.knob6);
        EXPECT_EQ (box.getNumItems(), step.items);
        // The box and the manager must list the same number of presets.
        EXPECT_EQ (box.manager.presetFiles.size(), step.items);

        if (action == "delete" && selectedFile != juce::File())
        {
            EXPECT_FALSE (selectedFile.exists()) << "the selected preset's file is gone";
        }

        // A plain name must also be the selected item's text; empty or marked text is not checked
        // this way.
        if (juce::String (step.text).isNotEmpty() && ! juce::String (step.text).endsWith ("*"))
        {
            EXPECT_EQ (box.getItemText (box.getSelectedItemIndex()), step.text) << "the shown preset is selected";
        }
    }
}

// "None" has no files, so every button does nothing. "One" shows that next and previous on a
// single, already selected preset change nothing. "Several" covers wrapping in both directions,
// navigation while the preset is marked, a delete that is ignored while marked, and navigation
// with nothing selected after a delete.
INSTANTIATE_TEST_SUITE_P (
    Presets, EditorPresetButtons,
    ::testing::Values (
        Scenario { "None", {}, "",
                   { { "next", "", initialKnob6, 0 },
                     { "previous", "", initialKnob6, 0 },
                     { "delete", "", initialKnob6, 0 } } },
        Scenario { "One", { "Default" }, "Default",
                   { { "next", "Default", initialKnob6, 1 }, // already selected: nothing is sent or loaded
                     { "previous", "Default", initialKnob6, 1 },
                     { "delete", "", initialKnob6, 0 },
                     { "next", "", initialKnob6, 0 },
                     { "previous", "", initialKnob6, 0 } } },
        Scenario { "Several", { "A", "B", "C", "Default" }, "Default",
                   { { "next", "A", 0.1f, 4 }, // wraps from the last to the first
                     { "next", "B", 0.2f, 4 },
                     { "previous", "A", 0.1f, 4 },
                     { "previous", "Default", 0.93f, 4 }, // wraps from the first to the last
                     { "previous", "C", 0.3f, 4 },
                     { "move", "C*", movedKnob6, 4 },
                     { "next", "A", 0.1f, 4 }, // while marked, next goes to the first preset
                     { "move", "A*", movedKnob6, 4 },
                     { "previous", "Default", 0.93f, 4 }, // ... and previous to the last
                     { "move", "Default*", movedKnob6, 4 },
                     { "delete", "Default*", movedKnob6, 4 }, // while marked, delete does nothing
                     { "next", "A", 0.1f, 4 },
                     { "delete", "", 0.1f, 3 }, // the sound stays
                     { "next", "B", 0.2f, 3 },  // nothing selected: next goes to the first
                     { "delete", "", 0.2f, 2 },
                     { "previous", "Default", 0.93f, 2 } } }), // nothing selected: previous goes to the last
    [] (const auto& testCase) { return std::string (testCase.param.name); });

TEST_F (EditorTest, DeleteClearsTheCurrentPresetAndShowsNothingSelected)
{
    ScopedEditor editor (processor);
    auto& box = editor->presetBox;
    const auto defaultFile = box.manager.presetFolder.getChildFile ("Default.rcp");
    // Precondition: the fresh processor's default preset is the selected item.
    ASSERT_EQ (box.getSelectedItemIndex(), box.manager.presetFiles.indexOf (defaultFile));

    editor->deleteButton.triggerClick();
    pumpMessages (60);

    EXPECT_FALSE (defaultFile.exists());
    EXPECT_EQ (box.getSelectedItemIndex(), -1);
    EXPECT_EQ (box.getText(), "");
    // A delete clears both the current preset name and the modified flag.
    EXPECT_EQ (processor.apvts->state.getProperty ("Current_Selected_Preset").toString(), "");
    EXPECT_FALSE (static_cast<bool> (processor.apvts->state.getProperty ("Preset_Has_Been_Modified")));
}

namespace
{
struct SaveCase
{
    const char* name;
    // The file name the fake chooser returns, relative to the preset folder.
    const char* chosen; // empty: the chooser is cancelled
    // The box text expected after the save.
    const char* textAfter;
};

void PrintTo (const SaveCase& testCase, std::ostream* out) { *out << testCase.name; }

class EditorSaveButton : public EditorTest,
                         public ::testing::WithParamInterface<SaveCase>
{
};
} // namespace

TEST_P (EditorSaveButton, SavesThroughTheChooserAndAlwaysRefreshes)
{
    ScopedEditor editor (processor);
    auto& box = editor->presetBox;
    auto& manager = box.manager;
    // Marks the preset as modified first, so a cancelled save can be seen to leave the mark in
    // place.
    setParameter (ParameterIds::crush, movedKnob6);
    ASSERT_TRUE (pumpUntil ([&] { return box.getText() == "Default*"; }));

    // Someone else adds a preset meanwhile: a save lists it, whatever the chooser answered.
    DazazizidAudioProcessor author;
    // Written by another processor after the box was filled, so only a refresh can list it.
    author.presetManager->savePreset (nullptr, manager.presetFolder.getChildFile ("Zed.rcp"));

    juce::File suggested;
    // Replaces the dialog: it records the suggestion and answers with a default File for a cancel,
    // or with the chosen file in the preset folder.
    manager.chooseFileToSave = [&] (const juce::File& suggestion)
    {
        suggested = suggestion;
        return juce::String (GetParam().chosen).isEmpty() ? juce::File() : manager.presetFolder.getChildFile (GetParam().chosen);
    };

    editor->saveButton.triggerClick();
    pumpMessages (100);

    EXPECT_EQ (suggested, manager.presetFolder.getChildFile ("New Preset.rcp"));
    EXPECT_EQ (box.getText(), GetParam().textAfter);
    EXPECT_NE (manager.presetFiles.indexOf (manager.presetFolder.getChildFile ("Zed.rcp")), -1);
    EXPECT_FLOAT_EQ (parameterValue (ParameterIds::crush), movedKnob6) << "saving never changes the sound";

    if (juce::String (GetParam().chosen).isEmpty())
    {
        // After a cancel only Default and Zed exist, and the preset stays marked.
        EXPECT_EQ (manager.presetFiles.size(), 2);
        EXPECT_TRUE (static_cast<bool> (processor.apvts->state.getProperty ("Preset_Has_Been_Modified")));
    }
    else
    {
        // After a save the new file exists, is selected and shows without its extension, and the
        // mark is cleared.
        const auto saved = manager.presetFolder.getChildFile (GetParam().chosen);
        EXPECT_TRUE (saved.existsAsFile());
        EXPECT_EQ (box.getSelectedItemIndex(), manager.presetFiles.indexOf (saved));
        EXPECT_FALSE (static_cast<bool> (processor.apvts->state.getProperty ("Preset_Has_Been_Modified")));
    }
}

INSTANTIATE_TEST_SUITE_P (Chooser, EditorSaveButton,
                          ::testing::Values (SaveCase { "Chosen", "Mine.rcp", "Mine" },
                                             SaveCase { "Cancelled", "", "Default*" }),
                          [] (const auto& testCase) { return std::string (testCase.param.name); });
