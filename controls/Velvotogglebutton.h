#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** An on/off toggle drawn from a two-frame strip: the top frame while off, the bottom one
    while on, at half the frame's size in the top-left corner. */
class Velvotogglebutton : public juce::ToggleButton
{
public:
    explicit Velvotogglebutton (const juce::String& buttonName);
    ~Velvotogglebutton() override;

    /** Assigned by the owner; a null image draws nothing. */
    juce::Image filmStrip;

protected:
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Velvotogglebutton)
};
