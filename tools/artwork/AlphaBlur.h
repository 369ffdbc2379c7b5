#pragma once

#include <juce_graphics/juce_graphics.h>

// Soft shadows and glows: a path is filled into a mask, blurred and laid down in a colour or gradient.
class AlphaBlur
{
public:
    // Three box passes in each direction, which is close enough to a Gaussian for light effects.
    static void blur (juce::Image& singleChannel, int radius);

    static void drawSoftPath (juce::Graphics& g, const juce::Path& path, const juce::FillType& fill,
                              int radius, juce::Point<int> offset = {});

    static void drawSoftStroke (juce::Graphics& g, const juce::Path& path, float thickness,
                                const juce::FillType& fill, int radius, juce::Point<int> offset = {});
};
