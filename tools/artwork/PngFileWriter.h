#pragma once

#include <juce_graphics/juce_graphics.h>

// Writes 8-bit PNGs at full compression: opaque RGB, RGBA, or a palette with per-entry alpha.
class PngFileWriter
{
public:
    enum class Format
    {
        opaqueRgb,
        rgba,
        palette
    };

    static bool write (const juce::Image& image, const juce::File& file, Format format);
};
