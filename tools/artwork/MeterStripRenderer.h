#pragma once

#include <juce_graphics/juce_graphics.h>

// A segmented level bar in 15 steps: frame 0 unlit, frame 14 fully lit. The bars sit either side
// of the product name and fill outwards from it: the left bar from its right end, the right bar
// from its left end.
class MeterStripRenderer
{
public:
    static constexpr int width = 592;
    static constexpr int frameHeight = 100;
    static constexpr int frameCount = 15;
    static constexpr int segmentCount = 28;

    static juce::Image renderStrip (bool fillsTowardsLeft);
    static void paintFrame (juce::Image& frame, int index, bool fillsTowardsLeft);
    static juce::Colour segmentColour (int segment);
};
