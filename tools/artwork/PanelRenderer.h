#pragma once

#include <juce_graphics/juce_graphics.h>

// The editor's background: an opaque graphite panel with the labels, recesses and bezels for the
// controls that the editor lays over it.
class PanelRenderer
{
public:
    static juce::Image render (const juce::Typeface::Ptr& typeface);

    // Shared with the contact sheet, which shows the panel with its controls in place.
    static void drawRecess (juce::Graphics& g, juce::Rectangle<float> area, float corner, float depth);

private:
    static void paintSurface (juce::Image& image);
    static void paintScrew (juce::Image& image, juce::Graphics& g, juce::Point<float> centre, float angle);
    static void paintLabels (juce::Graphics& g, const juce::Typeface::Ptr& typeface);
};
