#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A push button drawn from a two-frame strip: the top frame while up, the bottom one while
    held down, stretched over the top half of the button. */
class VelvoCircuitSimpleButton : public juce::Button
{
public:
    explicit VelvoCircuitSimpleButton (const juce::String& buttonName);
    ~VelvoCircuitSimpleButton() override;

    /** Assigned by the owner; a null image draws nothing. */
    juce::Image filmStrip;

protected:
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelvoCircuitSimpleButton)
};
