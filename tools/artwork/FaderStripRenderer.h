#pragma once

#include <juce_graphics/juce_graphics.h>

// The wet/dry fader: a slot with a lit fill and a machined cap. The strip is stored from the top
// of the range down: frame 0 has the cap at the top of its travel, the last frame at the bottom.
class FaderStripRenderer
{
public:
    static constexpr int width = 152;
    static constexpr int frameHeight = 381;
    static constexpr int frameCount = 130;

    // Rows of the frame that the cap's centre travels between. The lower part of the frame stays
    // empty for the switch that sits over the fader's lower end.
    static constexpr float travelTop = 84.0f;
    static constexpr float travelBottom = 290.0f;

    static void paintFrame (juce::Image& frame, int index);
    static juce::Image renderStrip();
};
