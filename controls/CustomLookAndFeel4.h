/*
 * Declares a look whose only drawing override is the rotary slider. The public strip is loaded
 * once in the constructor and passed, together with the slider, to a shared frame picker on each
 * draw.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Draws the large pink knob from its embedded film strip. */
class CustomLookAndFeel4 : public juce::LookAndFeel_V4
{
public:
    CustomLookAndFeel4();
    ~CustomLookAndFeel4() override;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                           float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                           juce::Slider& slider) override;

    juce::Image filmStrip;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomLookAndFeel4)
};
