/*
 * Turns text into filled outlines placed so the cap height, not the full glyph box, is centred on
 * a point.
 */
#include "ArtworkText.h"

juce::Font ArtworkText::font (const juce::Typeface::Ptr& typeface, float height, float tracking)
{
    juce::Font f (typeface);
    f.setHeight (height);
    f.setExtraKerningFactor (tracking);
    return f;
}

juce::Path ArtworkText::centredLine (const juce::Font& font, const juce::String& text, juce::Point<float> centre)
{
    const auto outline = [&font] (const juce::String& s)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font, s, 0.0f, 0.0f);
        juce::Path p;
        glyphs.createPath (p);
        return p;
    };

    auto path = outline (text);
    // Vertical centring uses the outline of "H", so "gy" sits at the same height as "HI";
    // horizontal centring uses the text's own bounds.
    const auto capHeight = outline ("H").getBounds();
    const auto bounds = path.getBounds();
    path.applyTransform (juce::AffineTransform::translation (centre.x - bounds.getCentreX(),
                                                             centre.y - capHeight.getCentreY()));
    return path;
}
