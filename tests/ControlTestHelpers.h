#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

/** Synthetic film strips whose frames are solid colours that name their index, and readers
    that find out from a painted image which frame went where. */
namespace ControlTestHelpers
{
inline juce::Colour frameColour (int frame)
{
    // Neighbouring frames differ by 1 in red and by 37 in green, so a frame can be told
    // apart from its neighbours even where the renderer's edge coverage rounds a little.
    return juce::Colour (static_cast<juce::uint8> (frame), static_cast<juce::uint8> ((frame * 37) % 256), static_cast<juce::uint8> (0x5a));
}

/** Rows past the last whole frame; they must never reach the screen. */
inline const juce::Colour leftoverColour { 0xffff00ff };

/** The renderer's coverage at the edges of a scaled image may lose a couple of steps. */
inline bool nearlyEqual (juce::Colour a, juce::Colour b)
{
    constexpr int tolerance = 3;
    return std::abs (a.getAlpha() - b.getAlpha()) <= tolerance && std::abs (a.getRed() - b.getRed()) <= tolerance
        && std::abs (a.getGreen() - b.getGreen()) <= tolerance && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

/** The frame index whose colour is at (x, y); -1 for an untouched pixel, -2 for anything else. */
inline int frameAt (const juce::Image& canvas, int x, int y)
{
    const auto c = canvas.getPixelAt (x, y);

    if (c.getARGB() == 0)
        return -1;

    const int red = c.getRed();

    for (const auto frame : { red, red - 1, red + 1 })
        if (frame >= 0 && frame < 256 && nearlyEqual (c, frameColour (frame)))
            return frame;

    return -2;
}

inline juce::Image makeStrip (int width, int frameHeight, int frames, int leftoverRows = 0)
{
    juce::Image strip (juce::Image::ARGB, width, frameHeight * frames + leftoverRows, true);

    for (int frame = 0; frame < frames; ++frame)
        strip.clear ({ 0, frame * frameHeight, width, frameHeight }, frameColour (frame));

    if (leftoverRows > 0)
        strip.clear ({ 0, frameHeight * frames, width, leftoverRows }, leftoverColour);

    return strip;
}

inline juce::Image makeCanvas (int width, int height)
{
    return juce::Image (juce::Image::ARGB, width, height, true);
}

/** How many pixels break the picture "exactly `area` is filled with `colour`, the rest untouched". */
inline int pixelsOffArea (const juce::Image& canvas, juce::Rectangle<int> area, juce::Colour colour)
{
    int wrong = 0;

    for (int y = 0; y < canvas.getHeight(); ++y)
        for (int x = 0; x < canvas.getWidth(); ++x)
        {
            const auto pixel = canvas.getPixelAt (x, y);

            if (area.contains (x, y) ? ! nearlyEqual (pixel, colour) : pixel.getARGB() != 0)
                ++wrong;
        }

    return wrong;
}

inline bool isUntouched (const juce::Image& canvas)
{
    return pixelsOffArea (canvas, {}, {}) == 0;
}
} // namespace ControlTestHelpers
