#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** How a knob look picks and places one frame of its strip: the step follows the slider's
    value linearly in its range (neither skew nor rotary position plays a part) and the frame
    is copied, scaled, to a fixed size at the given position. */
struct FilmStripKnob
{
    enum class FrameOrder
    {
        startAtTop,
        endAtTop
    };

    int steps;
    FrameOrder order;
    int frameWidth;
    int frameHeight;
    int drawnWidth;
    int drawnHeight;

    /** The frame index for the slider's current value: 0 only at the range's start, then one
        more for each started step (reversed for strips stored end first). */
    int frameFor (const juce::Slider& slider) const;

    /** Draws the frame for the slider's value with its top-left corner at (x, y); a null strip
        draws nothing. */
    void draw (juce::Graphics& g, const juce::Image& strip, int x, int y, const juce::Slider& slider) const;
};
