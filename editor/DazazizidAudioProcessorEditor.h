#pragma once

#include "controls/CustomLookAndFeel.h"
#include "controls/CustomLookAndFeel10.h"
#include "controls/CustomLookAndFeel2.h"
#include "controls/CustomLookAndFeel3.h"
#include "controls/CustomLookAndFeel4.h"
#include "controls/CustomLookAndFeel9.h"
#include "controls/MeterComponent.h"
#include "controls/PresetLookAndFeel.h"
#include "controls/VelvoCircuitSimpleButton.h"
#include "controls/Velvotogglebutton.h"
#include "presets/PresetBox.h"
#include "processor/DazazizidAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>

/** The plug-in window: film-strip knobs, preset selector and buttons, switches and the output
    meter, laid out in a 1200 x 464 design space and scaled with the window's width. */
class DazazizidAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit DazazizidAudioProcessorEditor (DazazizidAudioProcessor&);
    ~DazazizidAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    static constexpr int designWidth = 1200;
    static constexpr int designHeight = 464;
    static constexpr double defaultSizeRatio = 0.6;

    /** The settings file's options as the plug-in uses them: "Vorsk2.settings", common to all users. */
    static juce::PropertiesFile::Options defaultSettingsOptions();

    /** Where editors take their settings options from. Tests and tools replace it so that they
        never write the machine's all-users folder. */
    static inline std::function<juce::PropertiesFile::Options()> settingsOptions = defaultSettingsOptions;

    juce::Image backgroundImage;
    DazazizidAudioProcessor& audioProcessor;
    PresetBox presetBox;
    CustomLookAndFeel customLookAndFeel;
    CustomLookAndFeel2 customLookAndFeel2;
    CustomLookAndFeel3 customLookAndFeel3;
    CustomLookAndFeel4 customLookAndFeel4;
    CustomLookAndFeel9 customLookAndFeel9;
    CustomLookAndFeel10 customLookAndFeel10;
    PresetLookAndFeel presetLookAndFeel;
    VelvoCircuitSimpleButton saveButton { "Save Button" };
    VelvoCircuitSimpleButton deleteButton { "Delete Button" };
    VelvoCircuitSimpleButton previousPresetButton { "Previous Preset Button" };
    VelvoCircuitSimpleButton nextPresetButton { "Next Preset Button" };
    Velvotogglebutton h1h2Button { "H1H2 Button" };
    Velvotogglebutton powerButton { "poweR Button" };
    Velvotogglebutton vorsk2PowerButton { "vorsk2poweR Button" };
    Velvotogglebutton iconPowerButton { "icoNpoweR Button" };
    bool h1h2Flag = false;
    bool powerFlag = false;
    bool vorsk2PowerFlag = false;
    bool iconPowerFlag = false;
    std::array<std::unique_ptr<juce::Slider>, 11> knobSliders;
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>, 11> sliderAttachments;
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>, 2> buttonAttachments;
    MeterComponent outputMeter;
    juce::ApplicationProperties appProperties;

private:
    void saveButtonClicked();
    void deleteButtonClicked();
    void previousPresetButtonClicked();
    void nextPresetButtonClicked();
    void h1h2ButtonClicked();
    void powerButtonClicked();
    void vorsk2PowerButtonClicked();
    void iconPowerButtonClicked();

    double storedSizeRatio();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DazazizidAudioProcessorEditor)
};
