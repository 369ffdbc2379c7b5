/*
 * Shrinks an image by a whole factor, averaging each factor-by-factor block of pixels into one
 * output pixel.
 */
#include "BoxDownsampler.h"

juce::Image BoxDownsampler::downsample (const juce::Image& source, int factor)
{
    // Integer division drops leftover rows and columns: a 113-pixel-wide source at factor 4 gives
    // 28 columns and its last column is ignored.
    const int w = source.getWidth() / factor, h = source.getHeight() / factor;
    juce::Image result (juce::Image::ARGB, w, h, true);
    const juce::Image::BitmapData src (source, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData dst (result, juce::Image::BitmapData::writeOnly);
    const int n = factor * factor;

    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            int a = 0, r = 0, g = 0, b = 0;

            for (int sy = 0; sy < factor; ++sy)
                for (int sx = 0; sx < factor; ++sx)
                {
                    const auto* p = reinterpret_cast<const juce::PixelARGB*> (src.getPixelPointer (x * factor + sx, y * factor + sy));
                    a += p->getAlpha();
                    r += p->getRed();
                    g += p->getGreen();
                    b += p->getBlue();
                }

            auto* out = reinterpret_cast<juce::PixelARGB*> (dst.getPixelPointer (x, y));
            // Each channel is summed as stored and divided with rounding; at factor 4, n is 16, so
            // an alpha sum of 2000 gives (2000 + 8) / 16 = 125.
            out->setARGB ((juce::uint8) ((a + n / 2) / n), (juce::uint8) ((r + n / 2) / n),
                          (juce::uint8) ((g + n / 2) / n), (juce::uint8) ((b + n / 2) / n));
        }
    }

    return result;
}
