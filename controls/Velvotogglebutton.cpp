#include "controls/Velvotogglebutton.h"

Velvotogglebutton::Velvotogglebutton (const juce::String& buttonName)
    : juce::ToggleButton (buttonName)
{
}

Velvotogglebutton::~Velvotogglebutton() = default;

void Velvotogglebutton::paintButton (juce::Graphics& g, bool, bool)
{
    const auto on = getToggleState();
    const auto width = filmStrip.getWidth();
    const auto height = filmStrip.getHeight();

    // The artwork is drawn at twice the panel's resolution, so the frame goes in at half size
    // whatever bounds the button was given.
    g.drawImage (filmStrip,
                 0, 0, width / 2, height / 4,
                 0, on ? height / 2 : 0, width, height / 2,
                 false);
}
