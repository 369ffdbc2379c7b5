#pragma once

#include <juce_graphics/juce_graphics.h>

// One palette and one light for every image, so panel, knobs and switches read as one piece of hardware.
namespace ArtworkPalette
{
    const juce::Colour pink        { 0xffff3d8e };
    const juce::Colour cyan        { 0xff22dcff };
    const juce::Colour neutral     { 0xffe4e8ee };

    const juce::Colour panelTop    { 0xff2b2e33 };
    const juce::Colour panelBottom { 0xff1d1f23 };
    const juce::Colour recess      { 0xff0c0d10 };
    const juce::Colour groove      { 0xff121317 };

    const juce::Colour label       { 0xffc9ced5 };
    const juce::Colour labelDim    { 0xff80868f };
    const juce::Colour tick        { 0xff626870 };

    const juce::Colour meterGreen  { 0xff3fe07c };
    const juce::Colour meterYellow { 0xffffd43f };
    const juce::Colour meterRed    { 0xffff3a3a };

    // Light comes from the top (screen y grows downwards) and a little from the front.
    constexpr float lightX = 0.0f;
    constexpr float lightY = -0.62f;
    constexpr float lightZ = 0.78f;
}
