/*
 * Paints each frame of the wet/dry fader from its index: a tick scale, a recessed slot, a lit fill
 * below the cap, and a grooved metal cap with an index line. FilmStrip stacks the frames and may
 * paint several of them on separate threads at once.
 */
#include "FaderStripRenderer.h"
#include "AlphaBlur.h"
#include "ArtworkPalette.h"
#include "FilmStrip.h"
#include "MetalShader.h"

juce::Image FaderStripRenderer::renderStrip()
{
    return FilmStrip::render (width, frameHeight, frameCount, [] (juce::Image& f, int i) { paintFrame (f, i); }, true);
}

void FaderStripRenderer::paintFrame (juce::Image& frame, int index)
{
    using namespace ArtworkPalette;
    juce::Graphics g (frame);

    const float cx = (float) width * 0.5f;
    // Index 0 gives value 1 and puts the cap centre at travelTop (84); the last index, 129, gives
    // value 0 and travelBottom (290); index 64 gives about 0.504, so capY ≈ 186.
    const float value = 1.0f - (float) index / (float) (frameCount - 1);
    const float capY = travelBottom - value * (travelBottom - travelTop);

    // Scale beside the slot.
    for (int i = 0; i <= 10; ++i)
    {
        // Eleven ticks split the travel into tenths; every fifth is longer and brighter, and each
        // sits 30 pixels to either side of the centre.
        const float y = travelBottom - (travelBottom - travelTop) * (float) i / 10.0f;
        const bool major = i % 5 == 0;
        const float len = major ? 16.0f : 9.0f;
        g.setColour (major ? tick.brighter (0.5f) : tick);
        g.fillRoundedRectangle (cx - 30.0f - len, y - 1.3f, len, 2.6f, 1.3f);
        g.fillRoundedRectangle (cx + 30.0f, y - 1.3f, len, 2.6f, 1.3f);
    }

    // Slot: a dark recess, its lower lip catching the light.
    const auto slot = juce::Rectangle<float> (cx - 6.0f, travelTop - 26.0f, 12.0f, travelBottom - travelTop + 52.0f);
    g.setColour (juce::Colours::white.withAlpha (0.07f));
    g.fillRoundedRectangle (slot.translated (0.0f, 1.5f).expanded (1.0f), 7.0f);
    g.setColour (recess);
    g.fillRoundedRectangle (slot, 6.0f);

    // Lit fill from the bottom of the travel up to the cap: dry (cyan) below, wet (pink) above.
    if (index < frameCount - 1)
    {
        // The fill runs from the cap centre down to 18 pixels past travelBottom, inside the slot,
        // which reaches 26 pixels beyond it.
        const auto fill = juce::Rectangle<float> (cx - 3.0f, capY, 6.0f, travelBottom + 18.0f - capY);
        juce::Path p;
        p.addRoundedRectangle (fill, 3.0f);
        // The gradient is fixed to the travel, so the colour at the fill's top depends on the cap
        // position; the glow colour moves from cyan toward pink by value × 0.5.
        const juce::ColourGradient grad (pink, 0.0f, travelTop, cyan, 0.0f, travelBottom, false);
        AlphaBlur::drawSoftPath (g, p, cyan.interpolatedWith (pink, value * 0.5f).withAlpha (0.55f), 6);
        g.setGradientFill (grad);
        g.fillPath (p);
        g.setColour (juce::Colours::white.withAlpha (0.45f));
        g.fillRoundedRectangle (fill.reduced (2.0f, 1.0f), 1.0f);
    }

    // Cap with its shadow cast downwards.
    const auto cap = juce::Rectangle<float> (cx - 50.0f, capY - 29.0f, 100.0f, 58.0f);
    {
        juce::Path s;
        s.addRoundedRectangle (cap, 7.0f);
        // Two shadows are laid down: a wide soft one 8 pixels below and a tight one 2 pixels
        // below.
        AlphaBlur::drawSoftPath (g, s, juce::Colours::black.withAlpha (0.75f), 7, { 0, 8 });
        AlphaBlur::drawSoftPath (g, s, juce::Colours::black.withAlpha (0.5f), 2, { 0, 2 });
    }

    MetalShader::Block block;
    block.area = cap;
    block.corner = 7.0f;
    block.bevel = 5.0f;
    block.bevelSlope = 1.3f;
    block.pillow = 0.35f;
    block.colour = juce::Colour (0xff3b3f46);

    for (int i = 0; i < 3; ++i)
    {
        // This gives three grooves above the index line at capY − 19, − 13.5 and − 8, and three
        // below at capY + 8, + 13.5 and + 19.
        block.grooves.push_back (capY - 19.0f + 5.5f * (float) i);
        block.grooves.push_back (capY + 8.0f + 5.5f * (float) i);
    }

    block.grooveWidth = 1.4f;
    MetalShader::paintBlock (frame, block);

    // Index line across the cap.
    const auto line = juce::Rectangle<float> (cap.getX() + 8.0f, capY - 2.0f, cap.getWidth() - 16.0f, 4.0f);
    juce::Path lp;
    lp.addRoundedRectangle (line, 2.0f);
    AlphaBlur::drawSoftPath (g, lp, juce::Colours::white.withAlpha (0.5f), 3);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillRoundedRectangle (line.expanded (1.0f), 2.5f);
    g.setColour (neutral);
    g.fillRoundedRectangle (line, 2.0f);
}
