/*
 * Draws the level-meter film strip. Each frame repaints the housing, all 28 segments lit or dark
 * according to the frame index, and a glass sheen. Every member it uses is static, so renderStrip
 * can pass parallel to FilmStrip::render. fillsTowardsLeft only mirrors where the segments sit;
 * their colours still follow the segment number.
 */
#include "MeterStripRenderer.h"
#include "AlphaBlur.h"
#include "ArtworkPalette.h"
#include "FilmStrip.h"

juce::Image MeterStripRenderer::renderStrip (bool fillsTowardsLeft)
{
    return FilmStrip::render (width, frameHeight, frameCount,
                              [fillsTowardsLeft] (juce::Image& f, int i) { paintFrame (f, i, fillsTowardsLeft); }, true);
}

juce::Colour MeterStripRenderer::segmentColour (int segment)
{
    using namespace ArtworkPalette;
    // t runs from 0 to 1 across the segments. Segments 0-15 (up to 0.58) are green, then blend
    // toward yellow up to 0.78, then toward red, reaching full red at 0.94 (segments 26 and 27).
    // For example, segment 16 has t about 0.593, a 6.5% blend toward yellow.
    const float t = (float) segment / (float) (segmentCount - 1);

    if (t <= 0.58f)
        return meterGreen;

    if (t <= 0.78f)
        return meterGreen.interpolatedWith (meterYellow, (t - 0.58f) / 0.20f);

    return meterYellow.interpolatedWith (meterRed, juce::jmin (1.0f, (t - 0.78f) / 0.16f));
}

void MeterStripRenderer::paintFrame (juce::Image& frame, int index, bool fillsTowardsLeft)
{
    using namespace ArtworkPalette;
    juce::Graphics g (frame);

    // Housing: a dark window with a soft inner shadow along its top edge.
    const auto housing = juce::Rectangle<float> (4.0f, 12.0f, (float) width - 8.0f, 76.0f);
    g.setColour (juce::Colours::white.withAlpha (0.06f));
    g.fillRoundedRectangle (housing.translated (0.0f, 2.0f), 10.0f);
    g.setColour (juce::Colour (0xff08090b));
    g.fillRoundedRectangle (housing, 10.0f);
    {
        juce::Path inner;
        inner.addRoundedRectangle (housing.reduced (2.0f), 9.0f);
        juce::Path topEdge;
        topEdge.addRectangle (housing.withHeight (8.0f));
        g.saveState();
        // Clipping to the inset outline keeps the blurred top band inside the window, and
        // saveState/restoreState limit the clip to this shadow.
        g.reduceClipRegion (inner);
        AlphaBlur::drawSoftPath (g, topEdge, juce::Colours::black.withAlpha (0.9f), 4);
        g.restoreState();
    }

    const float left = housing.getX() + 12.0f;
    const float span = housing.getWidth() - 24.0f;
    const float gap = 4.0f;
    // The segment width comes from the housing: a span of 584 - 24 = 560, minus 27 gaps of 4,
    // leaves 452 / 28, about 16.14 pixels each.
    const float segW = (span - gap * (float) (segmentCount - 1)) / (float) segmentCount;
    const float top = housing.getY() + 12.0f, segH = housing.getHeight() - 24.0f;
    // Two more segments per frame: frame 1 lights 2, frame 7 lights 14 and frame 14 lights all 28.
    const int lit = index * segmentCount / (frameCount - 1);

    for (int s = 0; s < segmentCount; ++s)
    {
        // Mirroring only the slot keeps segment 0, the green one, at the end the bar fills from:
        // the rightmost slot when filling left.
        const int slot = fillsTowardsLeft ? segmentCount - 1 - s : s;
        const auto r = juce::Rectangle<float> (left + (float) slot * (segW + gap), top, segW, segH);
        const auto colour = segmentColour (s);

        if (s < lit)
        {
            juce::Path p;
            p.addRoundedRectangle (r, 2.5f);
            AlphaBlur::drawSoftPath (g, p, colour.withAlpha (0.55f), 5);
            g.setGradientFill (juce::ColourGradient (colour.brighter (0.35f), 0.0f, r.getY(),
                                                     colour.darker (0.25f), 0.0f, r.getBottom(), false));
            g.fillPath (p);
            g.setColour (juce::Colours::white.withAlpha (0.35f));
            g.fillRoundedRectangle (r.reduced (3.0f, 0.0f).withHeight (segH * 0.28f).translated (0.0f, 3.0f), 2.0f);
        }
        else
        {
            // Unlit segments keep a dim, desaturated trace of their colour so the scale stays
            // readable.
            g.setColour (colour.withMultipliedBrightness (0.16f).withMultipliedSaturation (0.7f));
            g.fillRoundedRectangle (r, 2.5f);
            g.setColour (juce::Colours::white.withAlpha (0.04f));
            g.fillRoundedRectangle (r.withHeight (3.0f), 1.5f);
        }
    }

    // Glass: a faint sheen over the upper half.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.07f), 0.0f, housing.getY(),
                                             juce::Colours::transparentWhite, 0.0f, housing.getCentreY(), false));
    g.fillRoundedRectangle (housing.reduced (3.0f), 8.0f);
}
