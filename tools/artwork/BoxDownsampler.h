#pragma once

#include <juce_graphics/juce_graphics.h>

// Area-averaging reduction by a whole factor: small icons are drawn large and reduced, which
// antialiases them far better than drawing at their final size.
class BoxDownsampler
{
public:
    static juce::Image downsample (const juce::Image& source, int factor);
};
