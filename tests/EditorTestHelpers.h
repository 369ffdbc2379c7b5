#pragma once

#include "MessageLoopHelpers.h"
#include "TestHelpers.h"

#include "editor/DazazizidAudioProcessorEditor.h"
#include "processor/DazazizidAudioProcessor.h"
#include "processor/ParameterIds.h"

#include <gtest/gtest.h>

#include <memory>

/** The settings file of editors made in tests: in the current HOME (so each ScopedHome starts
    without one), never in the machine's all-users folder. */
inline juce::PropertiesFile::Options testSettingsOptions()
{
    auto options = DazazizidAudioProcessorEditor::defaultSettingsOptions();
    options.folderName = juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                             .getChildFile ("all-users/Vorsk2")
                             .getFullPathName();
    return options;
}

inline juce::File testSettingsFile()
{
    return testSettingsOptions().getDefaultFile();
}

/** Writes "sizeRatio" as the given text into the settings file that the next editor reads. */
inline bool storeSizeRatio (const juce::String& text)
{
    juce::PropertiesFile settings (testSettingsOptions());
    settings.setValue ("sizeRatio", text);
    return settings.save();
}

/** Opens the editor the way a plug-in adapter does and closes it the same way. */
struct ScopedEditor
{
    explicit ScopedEditor (DazazizidAudioProcessor& processorToUse)
        : processor (processorToUse),
          editor (dynamic_cast<DazazizidAudioProcessorEditor*> (processor.createEditorIfNeeded()))
    {
    }

    ~ScopedEditor() { close(); }

    void close()
    {
        if (editor != nullptr)
        {
            processor.editorBeingDeleted (editor.get());
            editor.reset();
        }
    }

    DazazizidAudioProcessorEditor* operator->() const { return editor.get(); }
    DazazizidAudioProcessorEditor& operator*() const { return *editor; }

    DazazizidAudioProcessor& processor;
    std::unique_ptr<DazazizidAudioProcessorEditor> editor;

    JUCE_DECLARE_NON_COPYABLE (ScopedEditor)
};

/** A processor in a private home with an editor-ready message loop. */
struct EditorTest : ::testing::Test
{
    ~EditorTest() override { pumpMessages (10); }

    void setParameter (const juce::String& id, float normalisedValue)
    {
        processor.apvts->getParameter (id)->setValueNotifyingHost (normalisedValue);
    }

    float parameterValue (const juce::String& id) const { return processor.apvts->getParameter (id)->getValue(); }

    ScopedHome home;
    DazazizidAudioProcessor processor;
};
