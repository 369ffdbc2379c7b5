#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <vector>

// An image reduced to at most 256 colours with their own alpha, for palette PNGs. The tall knob
// strips would be several times larger as RGBA; without dithering, their smooth shading keeps
// well in a palette chosen for the whole strip.
class PaletteQuantiser
{
public:
    struct IndexedImage
    {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> indices;
        std::vector<uint8_t> red, green, blue, alpha;   // unpremultiplied palette entries
    };

    static IndexedImage quantise (const juce::Image& image, int maxColours = 256);
};
