/*
 * Builds the plug-in window and lays every control out in design pixels, then scales each control
 * with one transform derived from the current width. The constructor first prepares the shared
 * images, then creates the knobs with their looks and parameter attachments. It wires the preset
 * buttons to the preset box and the toggles to local flags, and restores the last window size from
 * the common settings file. resized stores the current scale back to that file on each resize. The
 * destructor detaches the looks before releasing the images.
 */
#include "editor/DazazizidAudioProcessorEditor.h"

#include "editor/EditorImages.h"
#include "processor/ParameterIds.h"

#include "BinaryData.h"

#include <cmath>

namespace
{
const char* const sizeRatioKey = "sizeRatio";

juce::Image embeddedImage (const char* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}

/** Runs before any member: the looks and the meter then find their strips already decoded. */
DazazizidAudioProcessor& withImagesDecoded (DazazizidAudioProcessor& processor)
{
    EditorImages::prepare();
    return processor;
}
} // namespace

DazazizidAudioProcessorEditor::DazazizidAudioProcessorEditor (DazazizidAudioProcessor& p)
    : juce::AudioProcessorEditor (withImagesDecoded (p)),
      audioProcessor (p),
      presetBox (*p.presetManager),
      outputMeter (&p.meterValues[4], &p.meterValues[6])
{
    // One look per knob, in knob order; knobs with the same artwork share one look object. The
    // array needs an entry for every slider the loop below creates.
    const std::array<juce::LookAndFeel*, 11> knobLooks { &customLookAndFeel, &customLookAndFeel2, &customLookAndFeel3,
                                                         &customLookAndFeel4, &customLookAndFeel9, &customLookAndFeel9,
                                                         &customLookAndFeel2, &customLookAndFeel9, &customLookAndFeel9,
                                                         &customLookAndFeel10, &customLookAndFeel3 };

    for (size_t i = 0; i < knobSliders.size(); ++i)
    {
        // Sliders are named from a one-based index, so the first is Knob1.
        knobSliders[i] = std::make_unique<juce::Slider> ("Knob" + juce::String (i + 1));
        auto& knob = *knobSliders[i];
        addAndMakeVisible (knob);
        knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        knob.setLookAndFeel (knobLooks[i]);
    }

    addAndMakeVisible (outputMeter);
    addAndMakeVisible (presetBox);
    presetBox.setLookAndFeel (&presetLookAndFeel);

    const auto setUpButton = [this] (VelvoCircuitSimpleButton& button, const char* image, int imageSize, std::function<void()> handler)
    {
        button.filmStrip = embeddedImage (image, imageSize);
        button.onClick = std::move (handler);
        addAndMakeVisible (button);
    };

    setUpButton (saveButton, BinaryData::btn_save_png, BinaryData::btn_save_pngSize, [this] { saveButtonClicked(); });
    setUpButton (deleteButton, BinaryData::btn_delete_png, BinaryData::btn_delete_pngSize, [this] { deleteButtonClicked(); });
    setUpButton (previousPresetButton, BinaryData::btn_left_png, BinaryData::btn_left_pngSize, [this] { previousPresetButtonClicked(); });
    setUpButton (nextPresetButton, BinaryData::btn_right_png, BinaryData::btn_right_pngSize, [this] { nextPresetButtonClicked(); });

    const auto setUpToggle = [this] (Velvotogglebutton& toggle, const char* image, int imageSize, bool initialState, std::function<void()> handler)
    {
        toggle.filmStrip = embeddedImage (image, imageSize);
        toggle.setToggleState (initialState, juce::dontSendNotification);
        addAndMakeVisible (toggle);
        toggle.onClick = std::move (handler);
    };

    setUpToggle (h1h2Button, BinaryData::H1_H2_png, BinaryData::H1_H2_pngSize, true, [this] { h1h2ButtonClicked(); });
    setUpToggle (vorsk2PowerButton, BinaryData::Vorsk_on_off_png, BinaryData::Vorsk_on_off_pngSize, false, [this] { vorsk2PowerButtonClicked(); });
    setUpToggle (iconPowerButton, BinaryData::Logo_on_off_png, BinaryData::Logo_on_off_pngSize, false, [this] { iconPowerButtonClicked(); });
    setUpToggle (powerButton, BinaryData::Power_on_off_png, BinaryData::Power_on_off_pngSize, true, [this] { powerButtonClicked(); });

    auto& state = *audioProcessor.apvts;

    // Knob i binds to ParameterIds::knobs[i], so slider order, look order and parameter order must
    // all agree.
    for (size_t i = 0; i < sliderAttachments.size(); ++i)
        sliderAttachments[i] = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, ParameterIds::knobs[i], *knobSliders[i]);

    // Both toggles start on, so a parameter that is off runs its handler once, right here.
    buttonAttachments[0] = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, ParameterIds::h1h2, h1h2Button);
    buttonAttachments[1] = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, ParameterIds::mainPower, powerButton);

    // Storage must be set before storedSizeRatio reads the settings, and the limits below must be
    // set before the ratio is clamped to them.
    appProperties.setStorageParameters (settingsOptions());

    if (auto* limits = getConstrainer())
    {
        limits->setFixedAspectRatio (static_cast<double> (designWidth) / designHeight);
        limits->setSizeLimits (400, 154, designWidth, designHeight);
    }

    const auto ratio = storedSizeRatio();
    setResizable (true, true);
    // A size change here runs resized, which stores the ratio again.
    setSize (static_cast<int> (designWidth * ratio), static_cast<int> (designHeight * ratio));
}

DazazizidAudioProcessorEditor::~DazazizidAudioProcessorEditor()
{
    // The sliders drop their looks while the look members still exist; JUCE expects this of any
    // look that is still in use.
    for (auto& knob : knobSliders)
        knob->setLookAndFeel (nullptr);

    presetBox.setLookAndFeel (nullptr);
    EditorImages::release();
}

// Settings go to one XML file shared by all users, named from Vorsk2 with the settings suffix.
// Changes are written out 3 seconds after the last one rather than on every resize.
juce::PropertiesFile::Options DazazizidAudioProcessorEditor::defaultSettingsOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Vorsk2";
    options.filenameSuffix = "settings";
    options.folderName = {};
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = true;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.processLock = nullptr;
    return options;
}

double DazazizidAudioProcessorEditor::storedSizeRatio()
{
    // Without a readable settings file, the default ratio stands.
    auto ratio = defaultSizeRatio;

    if (auto* settings = appProperties.getCommonSettings (true))
        ratio = settings->getDoubleValue (sizeRatioKey, defaultSizeRatio);

    // A damaged or hand-edited file must not open an empty, negative or oversized window.
    if (std::isnan (ratio))
        ratio = defaultSizeRatio;

    // Clamping to the width limits: a ratio of zero or below becomes 400 / designWidth. An
    // infinite one becomes 1 as long as the maximum width equals designWidth.
    if (auto* limits = getConstrainer())
        ratio = juce::jlimit (limits->getMinimumWidth() / static_cast<double> (designWidth),
                              limits->getMaximumWidth() / static_cast<double> (designWidth),
                              ratio);

    return ratio;
}

//==============================================================================
void DazazizidAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff323e44));
    g.setColour (juce::Colour (0xff000000));
    // The background is fetched through the image cache on every paint. Its design-sized top-left
    // area is stretched over the whole window.
    backgroundImage = embeddedImage (BinaryData::Vorsk_II_BG_png, BinaryData::Vorsk_II_BG_pngSize);
    g.drawImage (backgroundImage, 0, 0, getWidth(), getHeight(), 0, 0, designWidth, designHeight);
}

void DazazizidAudioProcessorEditor::resized()
{
    // Until the host gives a width the scale would be 0, whose transforms cannot be inverted.
    if (getWidth() <= 0)
        return;

    const auto scale = static_cast<float> (getWidth()) / static_cast<float> (designWidth);

    if (auto* settings = appProperties.getCommonSettings (true))
        settings->setValue (sizeRatioKey, static_cast<double> (scale));

    // Bounds are given in design pixels and applied unscaled; the transform below does all the
    // scaling.
    const std::pair<juce::Component*, juce::Rectangle<int>> layout[] {
        { knobSliders[0].get(), { 562, 160, 76, 195 } },
        { knobSliders[1].get(), { 68, 295, 76, 76 } },
        { knobSliders[2].get(), { 32, 82, 146, 146 } },
        { knobSliders[3].get(), { 350, 150, 227, 227 } },
        { knobSliders[4].get(), { 892, 213, 146, 146 } },
        { knobSliders[5].get(), { 832, 84, 146, 146 } },
        { knobSliders[6].get(), { 1055, 295, 76, 76 } },
        { knobSliders[7].get(), { 222, 84, 146, 146 } },
        { knobSliders[8].get(), { 162, 213, 146, 146 } },
        { knobSliders[9].get(), { 623, 150, 227, 227 } },
        { knobSliders[10].get(), { 1022, 82, 146, 146 } },
        { &presetBox, { 440, 14, 250, 30 } },
        { &saveButton, { 781, 15, 28, 56 } },
        { &deleteButton, { 884, 15, 28, 56 } },
        { &previousPresetButton, { 711, 15, 28, 56 } },
        { &nextPresetButton, { 741, 15, 28, 56 } },
        { &h1h2Button, { 557, 330, 86, 51 } },
        { &powerButton, { 64, 1, 86, 51 } },
        { &vorsk2PowerButton, { 490, 395, 437, 230 } },
        { &iconPowerButton, { 555, 70, 90, 90 } },
        { &outputMeter, { 132, 403, 1200, 50 } },
    };

    for (const auto& [child, bounds] : layout)
    {
        child->setBounds (bounds);
        // Transforms scale about the parent's origin, so positions scale too. At 0.5, the first
        // knob's 562, 160, 76 by 195 shows at 281, 80, 38 by 97.5.
        child->setTransform (juce::AffineTransform::scale (scale));
    }
}

//==============================================================================
void DazazizidAudioProcessorEditor::saveButtonClicked()
{
    // Saving is asked for with an empty File and the preset box as the component, and the box is
    // refreshed afterwards.
    presetBox.manager.savePreset (&presetBox, juce::File());
    presetBox.refresh();
}

void DazazizidAudioProcessorEditor::deleteButtonClicked()
{
    // If the deletion fails, nothing changes. Otherwise the box clears its modified flag and
    // current name, rebuilds, and ends with no selection, notifying synchronously.
    if (! presetBox.manager.deletePreset (presetBox.getSelectedItemIndex()))
        return;

    presetBox.presetModifiedValue = false;
    presetBox.currentPresetValue = juce::String();
    presetBox.refresh();
    presetBox.setSelectedItemIndex (-1, juce::sendNotificationSync);
}

void DazazizidAudioProcessorEditor::previousPresetButtonClicked()
{
    auto index = presetBox.getSelectedItemIndex();

    // Wraps round: with nothing selected (-1) or the first item selected, the last item is chosen.
    // An empty list ends up selecting -1.
    if (index <= 0)
        index = presetBox.getNumItems();

    presetBox.setSelectedItemIndex (index - 1, juce::sendNotificationAsync);
}

void DazazizidAudioProcessorEditor::nextPresetButtonClicked()
{
    const auto numItems = presetBox.getNumItems();

    if (numItems == 0)
    {
        presetBox.setSelectedItemIndex (-1, juce::sendNotificationAsync);
        return;
    }

    // Example with 5 items: from -1 the first item (0) is picked, and from 4 it wraps round to 0.
    presetBox.setSelectedItemIndex ((presetBox.getSelectedItemIndex() + 1) % numItems, juce::sendNotificationAsync);
}

void DazazizidAudioProcessorEditor::h1h2ButtonClicked()
{
    // The toggle takes the value its flag held before this click, and the flag then flips for the
    // next click.
    h1h2Button.setToggleState (h1h2Flag, juce::dontSendNotification);
    h1h2Flag = ! h1h2Flag;
}

void DazazizidAudioProcessorEditor::powerButtonClicked()
{
    // Sets the main and icon toggles from their flags and the panel toggle from its inverted flag,
    // then flips all three flags.
    powerButton.setToggleState (powerFlag, juce::dontSendNotification);
    powerFlag = ! powerFlag;
    vorsk2PowerButton.setToggleState (! vorsk2PowerFlag, juce::dontSendNotification);
    vorsk2PowerFlag = ! vorsk2PowerFlag;
    iconPowerButton.setToggleState (iconPowerFlag, juce::dontSendNotification);
    iconPowerFlag = ! iconPowerFlag;
}

void DazazizidAudioProcessorEditor::vorsk2PowerButtonClicked()
{
    // Once a power click has set it, a click here puts this toggle back to the state the power
    // button left.
    vorsk2PowerButton.setToggleState (vorsk2PowerFlag, juce::dontSendNotification);
}

void DazazizidAudioProcessorEditor::iconPowerButtonClicked()
{
    // The same applies to the icon toggle, whose state the power button keeps as the inverse of
    // its flag.
    iconPowerButton.setToggleState (! iconPowerFlag, juce::dontSendNotification);
}
