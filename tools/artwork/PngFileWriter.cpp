/*
 * Saves a JUCE image as an 8-bit PNG through libpng in one of three layouts. The pixel bytes are
 * prepared before the file is opened, either as palette indices from PaletteQuantiser or as packed
 * rows from trueColourRows. Rows are then handed to libpng one at a time at compression level 9.
 * Failing to make the folder, open the file or encode the image returns false.
 */
#include "PngFileWriter.h"
#include "PaletteQuantiser.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace
{
    // Rows in PNG byte order for the true-colour formats, unpremultiplied.
    std::vector<uint8_t> trueColourRows (const juce::Image& image, bool withAlpha)
    {
        const int w = image.getWidth(), h = image.getHeight();
        const int channels = withAlpha ? 4 : 3;
        // Rows are packed with no padding, so row y starts at y * w * channels; a 170 px RGBA row
        // is 680 bytes.
        std::vector<uint8_t> bytes ((size_t) w * (size_t) h * (size_t) channels);
        const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);

        for (int y = 0; y < h; ++y)
        {
            auto* out = bytes.data() + (size_t) y * (size_t) w * (size_t) channels;

            for (int x = 0; x < w; ++x)
            {
                // The colour's components are written in R, G, B and then A order, the byte order
                // PNG expects.
                const auto c = data.getPixelColour (x, y);
                *out++ = c.getRed();
                *out++ = c.getGreen();
                *out++ = c.getBlue();

                if (withAlpha)
                    *out++ = c.getAlpha();
            }
        }

        return bytes;
    }
}

bool PngFileWriter::write (const juce::Image& image, const juce::File& file, Format format)
{
    // Returns false only when the folder can't be made; a folder that already exists passes.
    if (! file.getParentDirectory().createDirectory())
        return false;

    // Everything with a destructor is made before libpng may jump back on an error.
    const auto w = (png_uint_32) image.getWidth();
    const auto h = (png_uint_32) image.getHeight();
    const bool alpha = format == Format::rgba;
    PaletteQuantiser::IndexedImage indexed;
    std::vector<png_color> entries;
    std::vector<uint8_t> bytes;
    size_t rowBytes = 0;

    if (format == Format::palette)
    {
        // On the palette path each index is one byte per pixel, so the row stride is just the
        // width.
        indexed = PaletteQuantiser::quantise (image);

        for (size_t i = 0; i < indexed.red.size(); ++i)
            entries.push_back ({ indexed.red[i], indexed.green[i], indexed.blue[i] });

        rowBytes = w;
    }
    else
    {
        bytes = trueColourRows (image, alpha);
        rowBytes = (size_t) w * (alpha ? 4u : 3u);
    }

    auto* fp = std::fopen (file.getFullPathName().toRawUTF8(), "wb");

    if (fp == nullptr)
        return false;

    auto* png = png_create_write_struct (PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    // The info struct is made only if png exists; a null from either one reaches the cleanup
    // below.
    auto* info = png != nullptr ? png_create_info_struct (png) : nullptr;

    // setjmp returns zero on the first call; if libpng hits an error later, it jumps back here
    // with a non-zero value, and the structs and file are released before returning false.
    if (info == nullptr || setjmp (png_jmpbuf (png)))
    {
        png_destroy_write_struct (&png, &info);
        std::fclose (fp);
        return false;
    }

    png_init_io (png, fp);
    png_set_compression_level (png, 9);

    if (format == Format::palette)
    {
        png_set_IHDR (png, info, w, h, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                      PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_PLTE (png, info, entries.data(), (int) entries.size());
        // tRNS gives each palette entry its own alpha, taken from the quantiser's alpha list in
        // the same order as the colours.
        png_set_tRNS (png, info, indexed.alpha.data(), (int) indexed.alpha.size(), nullptr);
        // Palette indices are written without row filtering, the usual choice for indexed PNGs.
        png_set_filter (png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    }
    else
    {
        png_set_IHDR (png, info, w, h, 8, alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                      PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    }

    png_write_info (png, info);
    const uint8_t* rows = format == Format::palette ? indexed.indices.data() : bytes.data();

    // Each row is read at y * rowBytes from whichever buffer was filled above.
    for (png_uint_32 y = 0; y < h; ++y)
        png_write_row (png, rows + (size_t) y * rowBytes);

    png_write_end (png, nullptr);
    png_destroy_write_struct (&png, &info);
    // The fclose result is returned so that a failed final flush counts as a failed write.
    return std::fclose (fp) == 0;
}
