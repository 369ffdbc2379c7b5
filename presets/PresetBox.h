#pragma once

#include "presets/ProcessorPresetManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The editor's preset selector: lists the preset folder (sub-folders as sub-menus), loads the
    preset the user picks and marks the current preset with "*" once the state has changed. */
class PresetBox : public juce::ComboBox,
                  public juce::ValueTree::Listener
{
public:
    explicit PresetBox (ProcessorPresetManager& manager);
    ~PresetBox() override;

    /** Binds the two Values to the state tree that the parameter state holds now. */
    void bindStateValues();

    /** Rescans the preset folder and shows the current preset. */
    void refresh();

    /** Adds a scanned folder's presets as items, its sub-folders as sub-menus before them. */
    void addPresetsFromFolder (juce::PopupMenu& menu, const ProcessorPresetManager::ScannedFolder& folder);

    /** The onChange handler: loads the selected preset, asking for a file when it has vanished. */
    void loadSelectedPreset();

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeRedirected (juce::ValueTree& tree) override;

    ProcessorPresetManager& manager;
    bool isLoadingPreset = false;
    int nextItemId = 1;
    juce::File presetFolder;
    juce::String presetExtension;
    juce::Value presetModifiedValue;
    juce::Value currentPresetValue;

    /** Asks the user for a preset to open, starting in the given folder; returns an empty file
        when cancelled. Replaceable so the load path can run without a modal loop. */
    std::function<juce::File (const juce::File& folder)> chooseFileToOpen;

private:
    juce::File chooseFileToOpenModally (const juce::File& folder) const;

    /** Shows the current preset's name, and the mark when the state says modified. */
    void showCurrentPreset();
    void showModifiedMark();
    void followReplacedState();
    juce::Value presetValue (const juce::Identifier& property) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBox)
};
