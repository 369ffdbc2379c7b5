#pragma once

#include <juce_graphics/juce_graphics.h>

// Text as outlines in the plug-in's typeface, so it can be filled, embossed and made to glow.
class ArtworkText
{
public:
    static juce::Font font (const juce::Typeface::Ptr& typeface, float height, float tracking);

    // The outline of a line of text, centred on a point (by its cap height, not its descenders).
    static juce::Path centredLine (const juce::Font& font, const juce::String& text, juce::Point<float> centre);
};
