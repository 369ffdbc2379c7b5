/*
 * Paints two-state film strips for the power and H1H2 switches, the logo and the product name.
 * Each public method creates a transparent ARGB image and paints the same element twice, one frame
 * below the other. It passes the top of each frame, which shifts every y coordinate into it: 102
 * px frames in the 170 x 204 switch strips, 181 px in the logo and 115 px in the name. The power
 * strip and the logo put the lit state first, while the H1H2 switch and the name put it second.
 * Graphics fills and MetalShader painting write to the same image, so the order of calls decides
 * what lies on top.
 */
#include "ToggleStripRenderer.h"
#include "AlphaBlur.h"
#include "ArtworkPalette.h"
#include "ArtworkText.h"
#include "MetalShader.h"

namespace
{
    // A horizontal pink-to-cyan gradient from x1 to x2 at height y; alpha scales both ends.
    juce::ColourGradient brandGradient (float x1, float x2, float y, float alpha = 1.0f)
    {
        return { ArtworkPalette::pink.withMultipliedAlpha (alpha), x1, y,
                 ArtworkPalette::cyan.withMultipliedAlpha (alpha), x2, y, false };
    }
}

juce::Image ToggleStripRenderer::h1h2Switch (const juce::Typeface::Ptr& typeface)
{
    // Frame 0 shows the switch off, and frame 1 at y 102 shows it on.
    juce::Image image (juce::Image::ARGB, 170, 204, true);
    juce::Graphics g (image);
    paintSwitch (g, image, 0, false, typeface);
    paintSwitch (g, image, 102, true, typeface);
    return image;
}

juce::Image ToggleStripRenderer::powerSwitch (const juce::Typeface::Ptr& typeface)
{
    juce::Image image (juce::Image::ARGB, 170, 204, true);
    juce::Graphics g (image);
    // Here the lit key is frame 0 and the unlit key is frame 1.
    paintPower (g, image, 0, true, typeface);
    paintPower (g, image, 102, false, typeface);
    return image;
}

juce::Image ToggleStripRenderer::logo()
{
    juce::Image image (juce::Image::ARGB, 181, 362, true);
    juce::Graphics g (image);
    // The lit logo is frame 0, and the unlit one starts at y 181.
    paintLogo (g, image, 0, true);
    paintLogo (g, image, 181, false);
    return image;
}

juce::Image ToggleStripRenderer::productName (const juce::Typeface::Ptr& typeface)
{
    juce::Image image (juce::Image::ARGB, 437, 230, true);
    juce::Graphics g (image);
    // The unlit name is frame 0, and the lit one starts at y 115.
    paintName (g, 0, false, typeface);
    paintName (g, 115, true, typeface);
    return image;
}

void ToggleStripRenderer::paintSwitch (juce::Graphics& g, juce::Image& image, int top, bool on,
                                       const juce::Typeface::Ptr& typeface)
{
    using namespace ArtworkPalette;
    const float y0 = (float) top;

    // The caption is centred at x 85, the middle of the 170 px strip, 18 px below the frame top;
    // when on, it gets a pink glow under a brighter pink fill.
    const auto text = ArtworkText::centredLine (ArtworkText::font (typeface, 25.0f, 0.12f), "H1H2", { 85.0f, y0 + 18.0f });

    if (on)
    {
        AlphaBlur::drawSoftPath (g, text, pink.withAlpha (0.8f), 4);
        g.setColour (pink.brighter (0.35f));
    }
    else
    {
        g.setColour (labelDim);
    }

    g.fillPath (text);

    // Slot, recessed into the panel.
    const auto slot = juce::Rectangle<float> (30.0f, y0 + 40.0f, 110.0f, 52.0f);
    // The slot spans x 30 to 140; a faint copy 2 px lower shows as a light lower lip.
    g.setColour (juce::Colours::white.withAlpha (0.07f));
    g.fillRoundedRectangle (slot.translated (0.0f, 2.0f), 12.0f);
    g.setColour (recess);
    g.fillRoundedRectangle (slot, 12.0f);

    if (on)
    {
        // Reducing by 6 and trimming 40 from the right lights x 36 to 94, the left part of the
        // slot that the on-state thumb at x 90 to 134 leaves uncovered.
        const auto litArea = slot.reduced (6.0f).withTrimmedRight (40.0f);
        juce::Path lit;
        lit.addRoundedRectangle (litArea, 7.0f);
        AlphaBlur::drawSoftPath (g, lit, pink.withAlpha (0.7f), 6);
        g.setGradientFill (juce::ColourGradient (pink.brighter (0.3f), 0.0f, litArea.getY(), pink.darker (0.3f), 0.0f, litArea.getBottom(), false));
        g.fillPath (lit);
    }

    {
        juce::Path inner;
        inner.addRoundedRectangle (slot, 12.0f);
        juce::Path lip;
        // An 8 px band lifted 2 px above the slot's top, blurred and clipped to the slot, gives
        // the inner shadow under its upper edge.
        lip.addRectangle (slot.withHeight (8.0f).translated (0.0f, -2.0f));
        g.saveState();
        g.reduceClipRegion (inner);
        AlphaBlur::drawSoftPath (g, lip, juce::Colours::black.withAlpha (0.8f), 4);
        g.restoreState();
    }

    // The thumb sits on the left (x 36) when off and on the right (x 90) when on; it is 44 px wide
    // in a 110 px slot.
    const auto thumb = juce::Rectangle<float> (on ? 90.0f : 36.0f, y0 + 45.0f, 44.0f, 42.0f);
    juce::Path tp;
    tp.addRoundedRectangle (thumb, 9.0f);
    // The soft shadow is drawn first so the metal block painted next lies over it.
    AlphaBlur::drawSoftPath (g, tp, juce::Colours::black.withAlpha (0.8f), 4, { 0, 4 });

    MetalShader::Block block;
    block.area = thumb;
    block.corner = 9.0f;
    block.bevel = 4.0f;
    block.pillow = 0.3f;
    block.colour = juce::Colour (0xff454a52);

    // Three grip grooves 8 px apart around the thumb's centre at y0 + 66, giving y0 + 58, 66 and
    // 74.
    for (int i = 0; i < 3; ++i)
        block.grooves.push_back (thumb.getCentreY() - 8.0f + 8.0f * (float) i);

    block.grooveWidth = 1.3f;
    MetalShader::paintBlock (image, block);
}

void ToggleStripRenderer::paintPower (juce::Graphics& g, juce::Image& image, int top, bool lit,
                                      const juce::Typeface::Ptr& typeface)
{
    using namespace ArtworkPalette;
    // The key centre is 51 px down, half of the 102 px frame.
    const juce::Point<float> c (40.0f, (float) top + 51.0f);

    // Light ring around the key.
    juce::Path ring;
    ring.addEllipse (c.x - 35.0f, c.y - 35.0f, 70.0f, 70.0f);
    juce::Path ringStroke;
    // The ring is a 4 px stroke of a radius-35 circle, so it covers radius 33 to 37 and fits
    // inside the radius-38 recess disc drawn next.
    juce::PathStrokeType (4.0f).createStrokedPath (ringStroke, ring);

    g.setColour (recess);
    g.fillEllipse (c.x - 38.0f, c.y - 38.0f, 76.0f, 76.0f);

    if (lit)
    {
        AlphaBlur::drawSoftPath (g, ringStroke, cyan.withAlpha (0.9f), 6);
        g.setColour (cyan.brighter (0.2f));
    }
    else
    {
        g.setColour (juce::Colour (0xff23262b));
    }

    g.fillPath (ringStroke);

    juce::Path keyShape;
    keyShape.addEllipse (c.x - 29.0f, c.y - 29.0f, 58.0f, 58.0f);
    // A drop shadow for the key, the same size as its skirt radius of 29.
    AlphaBlur::drawSoftPath (g, keyShape, juce::Colours::black.withAlpha (0.8f), 4, { 0, 4 });

    MetalShader::Cap key;
    key.centre = c;
    key.faceRadius = 23.0f;
    key.chamfer = 2.5f;
    key.skirtRadius = 29.0f;
    key.skirtSlope = 1.6f;
    key.dome = -0.08f;
    key.face = juce::Colour (0xff3d4148);
    MetalShader::paintCap (image, key);

    // Power glyph: an open ring with a bar through its gap.
    juce::Path glyph;
    // JUCE measures arc angles clockwise from 12 o'clock, so 0.2 to 1.8 pi leaves a 72-degree gap
    // centred at the top, where the bar from 15.5 px to 4 px above the centre passes through.
    glyph.addCentredArc (c.x, c.y, 11.0f, 11.0f, 0.0f, 0.2f * juce::MathConstants<float>::pi,
                         1.8f * juce::MathConstants<float>::pi, true);
    glyph.startNewSubPath (c.x, c.y - 15.5f);
    glyph.lineTo (c.x, c.y - 4.0f);
    juce::Path glyphStroke;
    juce::PathStrokeType (4.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (glyphStroke, glyph);

    if (lit)
    {
        AlphaBlur::drawSoftPath (g, glyphStroke, cyan.withAlpha (0.9f), 4);
        g.setColour (cyan.brighter (0.4f));
    }
    else
    {
        // Unlit glyph: a dark copy 1 px up with grey drawn on top, leaving a dark edge along its
        // top.
        g.setColour (juce::Colours::black.withAlpha (0.45f));
        g.fillPath (glyphStroke, juce::AffineTransform::translation (0.0f, -1.0f));
        g.setColour (juce::Colour (0xff5d636b));
    }

    g.fillPath (glyphStroke);

    // The label is centred at x 120 on the key's centre line, level with the key.
    const auto text = ArtworkText::centredLine (ArtworkText::font (typeface, 21.0f, 0.12f), "POWER", { 120.0f, c.y });
    g.setColour (lit ? label : labelDim.darker (0.3f));
    g.fillPath (text);
}

void ToggleStripRenderer::paintLogo (juce::Graphics& g, juce::Image& image, int top, bool lit)
{
    using namespace ArtworkPalette;
    // Centred at 90.5 in the 181 px square frame.
    const juce::Point<float> c (90.5f, (float) top + 90.5f);

    juce::Path disc;
    disc.addEllipse (c.x - 84.0f, c.y - 84.0f, 168.0f, 168.0f);
    // The shadow disc matches the bezel's skirt radius of 84.
    AlphaBlur::drawSoftPath (g, disc, juce::Colours::black.withAlpha (0.75f), 6, { 0, 6 });

    // Polished bezel around a dark glass face.
    MetalShader::Cap bezel;
    bezel.centre = c;
    bezel.faceRadius = 72.0f;
    bezel.chamfer = 4.0f;
    bezel.skirtRadius = 84.0f;
    bezel.skirtSlope = 1.3f;
    bezel.face = juce::Colour (0xff3a3e45);
    MetalShader::paintCap (image, bezel);

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff1b1d21), c.x, c.y - 70.0f, juce::Colour (0xff08090b), c.x, c.y + 70.0f, false));
    // The glass face has radius 70, 2 px inside the bezel's face radius of 72, so a thin metal rim
    // stays visible.
    g.fillEllipse (c.x - 70.0f, c.y - 70.0f, 140.0f, 140.0f);

    // The mark: a ring and a single sharp transient through it.
    juce::Path mark;
    // The arc runs from 0.62 pi to 2.38 pi clockwise from 12 o'clock, leaving a 0.24 pi gap (about
    // 43 degrees) centred at 3 o'clock, where the right tail of the wave leaves the ring.
    mark.addCentredArc (c.x, c.y, 50.0f, 50.0f, 0.0f, 0.62f * juce::MathConstants<float>::pi,
                        2.38f * juce::MathConstants<float>::pi, true);
    juce::Path wave;
    // The wave runs flat, spikes to 34 px above and 34 px below within 18 px, then runs flat
    // again, spanning 116 px across the centre.
    wave.startNewSubPath (c.x - 58.0f, c.y);
    wave.lineTo (c.x - 24.0f, c.y);
    wave.lineTo (c.x - 9.0f, c.y - 34.0f);
    wave.lineTo (c.x + 9.0f, c.y + 34.0f);
    wave.lineTo (c.x + 24.0f, c.y);
    wave.lineTo (c.x + 58.0f, c.y);

    juce::Path shape, a, b;
    juce::PathStrokeType (7.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (a, mark);
    // Mitered joins keep the spike's corners sharp, while the ring uses curved joins.
    juce::PathStrokeType (8.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded).createStrokedPath (b, wave);
    shape.addPath (a);
    shape.addPath (b);
    // Non-zero winding keeps the area where the ring and the wave overlap filled instead of
    // cancelling it out.
    shape.setUsingNonZeroWinding (true);

    if (lit)
    {
        // Lit layers: a glow, a gradient fill, a white copy scaled to 98.5% about the centre, then
        // the gradient again at 97%. Scaling pulls each point towards the centre by a share of its
        // distance, so a thin white sliver stays on each stroke's outer side; on the ring at
        // radius 50 the two copies differ by 0.75 px.
        AlphaBlur::drawSoftPath (g, shape, brandGradient (c.x - 50.0f, c.x + 50.0f, c.y, 0.9f), 7);
        g.setGradientFill (brandGradient (c.x - 50.0f, c.x + 50.0f, c.y));
        g.fillPath (shape);
        g.setColour (juce::Colours::white.withAlpha (0.35f));
        g.fillPath (shape, juce::AffineTransform::scale (0.985f, 0.985f, c.x, c.y));
        g.setGradientFill (brandGradient (c.x - 50.0f, c.x + 50.0f, c.y));
        g.fillPath (shape, juce::AffineTransform::scale (0.97f, 0.97f, c.x, c.y));
    }
    else
    {
        // Unlit: a faint copy 1.5 px lower, then a dark fill, so the mark shows only as a light
        // edge beneath it.
        g.setColour (juce::Colours::white.withAlpha (0.05f));
        g.fillPath (shape, juce::AffineTransform::translation (0.0f, 1.5f));
        g.setColour (juce::Colour (0xff2b2e34));
        g.fillPath (shape);
    }

    // Glass sheen over the upper half.
    juce::Path sheen;
    // The sheen ellipse spans from 68 px above the centre to 2 px below it, and its gradient fades
    // out by the centre line, so it lights only the upper half.
    sheen.addEllipse (c.x - 58.0f, c.y - 68.0f, 116.0f, 70.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.10f), c.x, c.y - 68.0f,
                                             juce::Colours::transparentWhite, c.x, c.y, false));
    g.fillPath (sheen);
}

void ToggleStripRenderer::paintName (juce::Graphics& g, int top, bool lit, const juce::Typeface::Ptr& typeface)
{
    using namespace ArtworkPalette;
    // Centred in the 437 x 115 frame.
    const juce::Point<float> c (218.5f, (float) top + 57.5f);
    const auto text = ArtworkText::centredLine (ArtworkText::font (typeface, 82.0f, 0.1f), "VORSK2", c);
    const auto bounds = text.getBounds();

    if (lit)
    {
        // The gradient is stretched over the text's own bounds, so the first letter is pink and
        // the last cyan whatever the text's width.
        AlphaBlur::drawSoftPath (g, text, brandGradient (bounds.getX(), bounds.getRight(), c.y, 0.85f), 9);
        g.setGradientFill (brandGradient (bounds.getX(), bounds.getRight(), c.y));
        g.fillPath (text);

        // A hot core makes the letters read as lit tubes rather than paint.
        juce::Path core (text);
        g.saveState();
        // Clipping to the letters lets a plain rectangle fill act on the glyphs only; the white
        // fades from their top to 4 px below their middle.
        g.reduceClipRegion (core);
        g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.45f), 0.0f, bounds.getY(),
                                                 juce::Colours::transparentWhite, 0.0f, bounds.getCentreY() + 4.0f, false));
        g.fillRect (bounds);
        g.restoreState();
    }
    else
    {
        // Unlit: a faint light copy 2 px lower and a dark copy 1.5 px higher, then the grey
        // gradient over both, leaving a light edge below the letters and a dark one above.
        g.setColour (juce::Colours::white.withAlpha (0.07f));
        g.fillPath (text, juce::AffineTransform::translation (0.0f, 2.0f));
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.fillPath (text, juce::AffineTransform::translation (0.0f, -1.5f));
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff30343a), 0.0f, bounds.getY(),
                                                 juce::Colour (0xff24272c), 0.0f, bounds.getBottom(), false));
        g.fillPath (text);
    }
}
