#pragma once

#include <juce_graphics/juce_graphics.h>

// The preset keys: 28 x 28 frames, normal on top and pressed below.
class ButtonStripRenderer
{
public:
    enum class Icon
    {
        save,
        remove,
        previous,
        next
    };

    static constexpr int size = 28;

    static juce::Image renderStrip (Icon icon);

private:
    static juce::Path iconPath (Icon icon);
    static void paintKey (juce::Image& frame, Icon icon, bool pressed, int scale);
};
