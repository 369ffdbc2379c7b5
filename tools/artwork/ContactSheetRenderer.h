#pragma once

#include "ArtworkSet.h"

#include <juce_graphics/juce_graphics.h>

// One picture for review: the panel with every control in place, as the editor draws it, in a
// running and a switched-off state, then several frames of every strip.
class ContactSheetRenderer
{
public:
    static juce::Image render (const ArtworkSet& set, const juce::Typeface::Ptr& typeface);

    // The editor's view at design size, with the knobs at the given positions (0..1).
    static void paintEditor (juce::Graphics& g, const ArtworkSet& set, const juce::Typeface::Ptr& typeface,
                             juce::Point<int> origin, float knobPosition, bool running);
};
