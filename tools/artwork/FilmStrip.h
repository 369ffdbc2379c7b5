#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

// Builds a film strip (equal frames stacked top to bottom) by painting every frame on its own,
// on all cores when the painter is safe to run in parallel.
class FilmStrip
{
public:
    using FramePainter = std::function<void (juce::Image& frame, int index)>;

    static juce::Image render (int width, int frameHeight, int frameCount,
                               const FramePainter& paintFrame, bool parallel);

    static juce::Image frame (const juce::Image& strip, int frameHeight, int index);
};
