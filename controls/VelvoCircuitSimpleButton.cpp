/*
 * Paints a push button from a strip of two stacked frames, using the lower frame while the button
 * is held down. The frame is stretched into the button's top half, so a 28 by 56 button shows it
 * at 28 by 28.
 */
#include "controls/VelvoCircuitSimpleButton.h"

VelvoCircuitSimpleButton::VelvoCircuitSimpleButton (const juce::String& buttonName)
    : juce::Button (buttonName)
{
}

VelvoCircuitSimpleButton::~VelvoCircuitSimpleButton() = default;

void VelvoCircuitSimpleButton::paintButton (juce::Graphics& g, bool, bool shouldDrawButtonAsDown)
{
    const auto frameHeight = filmStrip.getHeight() / 2;

    g.drawImage (filmStrip,
                 0, 0, getWidth(), getHeight() / 2,
                 0, shouldDrawButtonAsDown ? frameHeight : 0, filmStrip.getWidth(), frameHeight,
                 false);
}
