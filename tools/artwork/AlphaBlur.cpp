/*
 * Softens shapes by blurring only their alpha. The image's alpha is copied into a float grid and
 * box-blurred three times horizontally and vertically, which approximates a Gaussian. It is then
 * written back as white with that alpha. drawSoftPath renders a path into a single-channel mask
 * large enough to hold the blur's spread, blurs it, and draws it as a mask filled with the
 * caller's fill. drawSoftStroke turns a stroke into a filled outline and goes through the same
 * route.
 */
#include "AlphaBlur.h"

#include <vector>

namespace
{
    void boxPass (std::vector<float>& data, std::vector<float>& scratch, int count, int stride,
                  int lines, int lineStride, int radius)
    {
        const float scale = 1.0f / float (2 * radius + 1);

        for (int line = 0; line < lines; ++line)
        {
            float* base = data.data() + line * lineStride;

            for (int i = 0; i < count; ++i)
                scratch[(size_t) i] = base[i * stride];

            float sum = 0.0f;

            for (int i = 0; i <= radius && i < count; ++i)
                sum += scratch[(size_t) i];

            for (int i = 0; i < count; ++i)
            {
                base[i * stride] = sum * scale;

                const int add = i + radius + 1;
                const int remove = i - radius;

                if (add < count)
                    sum += scratch[(size_t) add];

                if (remove >= 0)
                    sum -= scratch[(size_t) remove];
            }
        }
    }
}

void AlphaBlur::blur (juce::Image& image, int radius)
{
    if (radius <= 0 || ! image.isValid())
        return;

    const int w = image.getWidth();
    const int h = image.getHeight();
    std::vector<float> values ((size_t) (w * h));

    {
        const juce::Image::BitmapData src (image, juce::Image::BitmapData::readOnly);

        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                values[(size_t) (y * w + x)] = src.getPixelColour (x, y).getFloatAlpha();
    }

    std::vector<float> scratch ((size_t) juce::jmax (w, h));

    for (int pass = 0; pass < 3; ++pass)
    {
        boxPass (values, scratch, w, 1, h, w, radius);
        boxPass (values, scratch, h, w, w, 1, radius);
    }

    const juce::Image::BitmapData dst (image, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            dst.setPixelColour (x, y, juce::Colours::white.withAlpha (juce::jlimit (0.0f, 1.0f, values[(size_t) (y * w + x)])));
}

void AlphaBlur::drawSoftPath (juce::Graphics& g, const juce::Path& path, const juce::FillType& fill,
                              int radius, juce::Point<int> offset)
{
    // A margin of three radii covers the spread of three box passes, plus two pixels of slack.
    const auto area = path.getBounds().getSmallestIntegerContainer().expanded (radius * 3 + 2);

    if (area.isEmpty())
        return;

    juce::Image mask (juce::Image::SingleChannel, area.getWidth(), area.getHeight(), true);

    {
        juce::Graphics mg (mask);
        mg.setColour (juce::Colours::white);
        mg.fillPath (path, juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY()));
    }

    blur (mask, radius);

    g.setFillType (fill);
    // Passing true draws the mask's alpha with the current fill type rather than with the mask's
    // own colours.
    g.drawImageAt (mask, area.getX() + offset.x, area.getY() + offset.y, true);
}

void AlphaBlur::drawSoftStroke (juce::Graphics& g, const juce::Path& path, float thickness,
                                const juce::FillType& fill, int radius, juce::Point<int> offset)
{
    juce::Path stroked;
    juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
        .createStrokedPath (stroked, path);
    drawSoftPath (g, stroked, fill, radius, offset);
}
