/*
 * Draws the preset keys: each key is painted four times larger, with a metal body, a drop or inner
 * shadow and its icon, then averaged down to 28 pixels. The normal and pressed versions are
 * stacked into one 28 by 56 strip. iconPath gives the icon in a 28-unit grid, and paintKey scales
 * it by the same factor as the key.
 */
#include "ButtonStripRenderer.h"
#include "AlphaBlur.h"
#include "ArtworkPalette.h"
#include "BoxDownsampler.h"
#include "MetalShader.h"

juce::Image ButtonStripRenderer::renderStrip (Icon icon)
{
    constexpr int scale = 4;
    // The strip holds frame 0 (normal) at y 0 and frame 1 (pressed) at y 28.
    juce::Image strip (juce::Image::ARGB, size, size * 2, true);
    juce::Graphics g (strip);

    for (int pressed = 0; pressed < 2; ++pressed)
    {
        // A fresh transparent 112 by 112 image per state keeps the two states from mixing.
        juce::Image large (juce::Image::ARGB, size * scale, size * scale, true);
        paintKey (large, icon, pressed == 1, scale);
        g.drawImageAt (BoxDownsampler::downsample (large, scale), 0, pressed * size);
    }

    return strip;
}

// Icons are outlined strokes in the key's 28-unit grid.
juce::Path ButtonStripRenderer::iconPath (Icon icon)
{
    juce::Path p;

    switch (icon)
    {
        case Icon::save:
        {
            juce::Path body;
            body.startNewSubPath (9.0f, 8.5f);
            body.lineTo (17.0f, 8.5f);
            body.lineTo (19.5f, 11.0f);
            body.lineTo (19.5f, 19.5f);
            body.lineTo (8.5f, 19.5f);
            body.lineTo (8.5f, 8.5f);
            body.closeSubPath();
            juce::PathStrokeType (1.6f, juce::PathStrokeType::mitered).createStrokedPath (p, body);
            p.addRectangle (11.0f, 8.5f, 5.0f, 3.2f);
            p.addRoundedRectangle (10.8f, 14.2f, 6.4f, 4.4f, 0.6f);
            // Non-zero winding makes the stroked outline and the two rectangles fill as one shape
            // instead of leaving holes where they overlap.
            p.setUsingNonZeroWinding (true);
            break;
        }

        case Icon::remove:
        {
            juce::Path lines;
            lines.startNewSubPath (8.5f, 10.0f);
            lines.lineTo (19.5f, 10.0f);
            lines.startNewSubPath (12.0f, 10.0f);
            lines.lineTo (12.5f, 8.2f);
            lines.lineTo (15.5f, 8.2f);
            lines.lineTo (16.0f, 10.0f);
            lines.startNewSubPath (12.6f, 13.0f);
            lines.lineTo (12.6f, 17.5f);
            lines.startNewSubPath (15.4f, 13.0f);
            lines.lineTo (15.4f, 17.5f);
            juce::Path can;
            can.startNewSubPath (10.0f, 10.5f);
            can.lineTo (10.8f, 20.0f);
            can.lineTo (17.2f, 20.0f);
            can.lineTo (18.0f, 10.5f);
            juce::PathStrokeType stroke (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
            juce::Path a, b;
            // The lid, handle and inner lines share one stroke with the open can body, so every
            // end is round and 1.5 units wide.
            stroke.createStrokedPath (a, lines);
            stroke.createStrokedPath (b, can);
            p.addPath (a);
            p.addPath (b);
            p.setUsingNonZeroWinding (true);
            break;
        }

        case Icon::previous:
        case Icon::next:
        {
            juce::Path chevron;
            chevron.startNewSubPath (15.8f, 8.8f);
            chevron.lineTo (10.6f, 14.0f);
            chevron.lineTo (15.8f, 19.2f);
            juce::PathStrokeType (2.2f, juce::PathStrokeType::mitered, juce::PathStrokeType::square)
                .createStrokedPath (p, chevron);

            // The chevron is drawn pointing left; next mirrors it about x = 14 and moves it half a
            // unit right, while previous moves half a unit left, so the pair stay mirror images
            // about the key's centre.
            if (icon == Icon::next)
                p.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f, 14.0f, 14.0f).translated (0.5f, 0.0f));
            else
                p.applyTransform (juce::AffineTransform::translation (-0.5f, 0.0f));

            break;
        }
    }

    return p;
}

void ButtonStripRenderer::paintKey (juce::Image& frame, Icon icon, bool pressed, int scale)
{
    using namespace ArtworkPalette;
    juce::Graphics g (frame);
    const float u = (float) scale;
    // A pressed key sits 0.6 units lower: at scale 4 that is 2.4 pixels before reduction and 0.6
    // after.
    const float drop = pressed ? 0.6f * u : 0.0f;
    const auto key = juce::Rectangle<float> (2.5f * u, 2.0f * u + drop, 23.0f * u, 23.0f * u);

    juce::Path outline;
    outline.addRoundedRectangle (key, 4.5f * u);

    // Only the raised key casts an outer drop shadow, 1.2 units below it.
    if (! pressed)
        AlphaBlur::drawSoftPath (g, outline, juce::Colours::black.withAlpha (0.8f), juce::roundToInt (1.2f * u), { 0, juce::roundToInt (1.2f * u) });

    MetalShader::Block block;
    block.area = key;
    block.corner = 4.5f * u;
    block.bevel = 1.6f * u;
    block.bevelSlope = 1.1f;
    block.pillow = pressed ? -0.15f : 0.25f;
    block.colour = pressed ? juce::Colour (0xff2a2d32) : juce::Colour (0xff41464e);
    MetalShader::paintBlock (frame, block);

    if (pressed)
    {
        // Pressed in: the upper edge of the key falls into shadow.
        g.saveState();
        g.reduceClipRegion (outline);
        juce::Path top;
        // The band is 3 units tall and lifted by 1.5, so only its lower half lies inside the
        // clipped outline and the blur darkens just the upper edge.
        top.addRectangle (key.withHeight (3.0f * u).translated (0.0f, -1.5f * u));
        AlphaBlur::drawSoftPath (g, top, juce::Colours::black.withAlpha (0.6f), juce::roundToInt (1.5f * u));
        g.restoreState();
    }

    const auto path = iconPath (icon);
    // The icon's units are scaled to pixels first, then shifted by drop, which is already in
    // pixels.
    const auto transform = juce::AffineTransform::scale (u).translated (0.0f, drop);

    if (pressed)
    {
        juce::Path glow (path);
        glow.applyTransform (transform);
        AlphaBlur::drawSoftPath (g, glow, cyan.withAlpha (0.9f), juce::roundToInt (1.5f * u));
        g.setColour (cyan.brighter (0.3f));
        g.fillPath (path, transform);
    }
    else
    {
        g.setColour (juce::Colours::black.withAlpha (0.55f));
        // A raised key gets a dark copy 0.8 units lower as a shadow before the light fill.
        g.fillPath (path, transform.translated (0.0f, 0.8f * u));
        g.setColour (juce::Colour (0xffd5dae1));
        g.fillPath (path, transform);
    }
}
