/*
 * Builds one large review image. It draws the editor panel twice from the generated images, once
 * running and once switched off, then rows of chosen frames from every strip, then the switches
 * and keys. Every image is fetched by file name from the set, and a frame is picked by dividing
 * the strip's height by its frame count. The sheet is drawn on a tall canvas and cropped to the
 * height actually used.
 */
#include "ContactSheetRenderer.h"
#include "ArtworkPalette.h"
#include "ArtworkText.h"
#include "PanelLayout.h"

namespace
{
    // Maps a panel control to the strip it uses; medium and large knobs pick their file by the
    // pink flag.
    const char* stripFor (const PanelLayout::KnobPlace& k)
    {
        switch (k.kind)
        {
            case PanelLayout::KnobKind::fader:  return "Slider.png";
            case PanelLayout::KnobKind::tiny:   return "Tiny_knob.png";
            case PanelLayout::KnobKind::medium: return k.pink ? "Sides_knob_pink.png" : "Sides_knob.png";
            case PanelLayout::KnobKind::large:  return k.pink ? "Vorsk_knob_1.png" : "Vorsk_knob_2.png";
        }

        return "";
    }

    void drawFrame (juce::Graphics& g, const ArtworkSet::Entry& e, int index, juce::Rectangle<int> dest)
    {
        // The frame height comes from the entry, so a strip of 129 frames each h tall yields h;
        // the chosen frame is then scaled to fit dest.
        const int fh = e.image.getHeight() / e.frameCount;
        // Resetting opacity stops a translucent colour set by an earlier call from fading the
        // image.
        g.setOpacity (1.0f);
        g.drawImage (e.image, dest.getX(), dest.getY(), dest.getWidth(), dest.getHeight(),
                     0, index * fh, e.image.getWidth(), fh, false);
    }

    void caption (juce::Graphics& g, const juce::Typeface::Ptr& typeface, const juce::String& text, int x, int y, float height = 15.0f)
    {
        g.setColour (ArtworkPalette::label);
        g.setFont (ArtworkText::font (typeface, height, 0.05f));
        // y is the baseline of the text, not its top.
        g.drawSingleLineText (text, x, y);
    }
}

void ContactSheetRenderer::paintEditor (juce::Graphics& g, const ArtworkSet& set, const juce::Typeface::Ptr& typeface,
                                        juce::Point<int> origin, float knobPosition, bool running)
{
    namespace L = PanelLayout;
    g.saveState();
    g.setOrigin (origin);
    g.reduceClipRegion (0, 0, L::width, L::height);
    g.drawImageAt (set.get ("Vorsk II_BG.png").image, 0, 0);

    int n = 0;

    for (const auto& k : L::knobs)
    {
        const auto& strip = set.get (stripFor (k));
        const int last = strip.frameCount - 1;
        // In the running state the knobs are spread around the shared position by a repeating
        // cycle of offsets -0.34, -0.17, 0, 0.17, 0.34 and clamped to 0..1; position 0.55 for the
        // first knob gives 0.21.
        const float p = juce::jlimit (0.0f, 1.0f, knobPosition + (running ? 0.17f * (float) ((n++ % 5) - 2) : 0.0f));
        // The fader strip has frame 0 at the top of its travel, so its index counts back from the
        // last frame: for p = 0.21 a knob uses round(0.21 × 128) = 27, while the fader uses 129 −
        // round(0.21 × 129) = 102.
        const int index = k.kind == L::KnobKind::fader ? last - juce::roundToInt (p * (float) last) : juce::roundToInt (p * (float) last);
        const auto size = L::drawnSize (k.kind);
        drawFrame (g, strip, index, k.bounds.withSize (size.x, size.y));
    }

    // The preset box as its look draws it: white bold text and the arrow.
    g.setColour (juce::Colours::white);
    g.setFont (ArtworkText::font (typeface, 20.0f, 0.0f));
    // The text box is trimmed 30 pixels on the right to leave room for the arrow, which is drawn
    // in a 20-pixel zone starting at that same point.
    g.drawText ("Default", L::presetBox.withTrimmedLeft (6).withTrimmedRight (30), juce::Justification::centredLeft);
    juce::Path arrow;
    const auto arrowZone = juce::Rectangle<float> ((float) L::presetBox.getRight() - 30.0f, (float) L::presetBox.getY(), 20.0f, (float) L::presetBox.getHeight());
    arrow.startNewSubPath (arrowZone.getX() + 3.0f, arrowZone.getCentreY() - 2.0f);
    arrow.lineTo (arrowZone.getCentreX(), arrowZone.getCentreY() + 3.0f);
    arrow.lineTo (arrowZone.getRight() - 3.0f, arrowZone.getCentreY() - 2.0f);
    g.strokePath (arrow, juce::PathStrokeType (2.0f));

    // Keys are shown only in their normal frame, each 28 pixels high.
    for (auto [name, bounds] : { std::pair { "btn_save.png", L::saveButton }, std::pair { "btn_delete.png", L::deleteButton },
                                 std::pair { "btn_left.png", L::previousButton }, std::pair { "btn_right.png", L::nextButton } })
        drawFrame (g, set.get (name), 0, bounds.withHeight (28));

    // The lit frame differs by switch: running picks frame 1 for H1H2 and the name but frame 0 for
    // power and logo, matching the captions.
    drawFrame (g, set.get ("H1_H2.png"), running ? 1 : 0, L::h1h2Switch);
    drawFrame (g, set.get ("Power_on_off.png"), running ? 0 : 1, L::powerSwitch);
    drawFrame (g, set.get ("Logo_on_off.png"), running ? 0 : 1, L::logo);
    drawFrame (g, set.get ("Vorsk_on_off.png"), running ? 1 : 0, L::productName);
    // Running meters show frames 10 and 12 of 15; switched off, both show frame 0.
    drawFrame (g, set.get ("Meter_Left.png"), running ? 10 : 0, L::leftMeter);
    drawFrame (g, set.get ("Meter_Right.png"), running ? 12 : 0, L::rightMeter);
    g.restoreState();
}

juce::Image ContactSheetRenderer::render (const ArtworkSet& set, const juce::Typeface::Ptr& typeface)
{
    constexpr int width = 1400;
    constexpr int margin = 30;
    // The canvas height is a fixed upper bound; the final crop trims it to the height used.
    juce::Image sheet (juce::Image::RGB, width, 3560, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff121316));

    int y = 46;
    caption (g, typeface, "VORSK2 ARTWORK", margin, y, 26.0f);
    y += 36;
    caption (g, typeface, "Panel with controls in place at design size: running (knobs spread, power lit, H1H2 on, meters lit)", margin, y);
    y += 14;
    // After each panel, y steps by the panel height plus a gap.
    paintEditor (g, set, typeface, { margin, y }, 0.55f, true);
    y += PanelLayout::height + 40;
    caption (g, typeface, "Switched off: every knob at the start of its range, power and logo dark, name unlit, meters unlit", margin, y);
    y += 14;
    paintEditor (g, set, typeface, { margin, y }, 0.0f, false);
    y += PanelLayout::height + 50;

    // Draws one captioned row: the caption lists the chosen frame indices and the total frame
    // count, then each frame sits on a panel-coloured backing at its drawn size, 12 pixels apart,
    // and y moves past the row.
    const auto stripRow = [&] (const char* name, int drawnW, int drawnH, std::initializer_list<int> frames, const char* note)
    {
        const auto& e = set.get (name);
        caption (g, typeface, juce::String (name) + "  -  frames " + juce::String ([&] {
                     juce::StringArray s;
                     for (auto f : frames) s.add (juce::String (f));
                     return s.joinIntoString (", "); }()) + " of " + juce::String (e.frameCount) + "  -  " + note, margin, y);
        y += 10;
        int x = margin;

        for (auto f : frames)
        {
            g.setColour (ArtworkPalette::panelTop);
            g.fillRect (x, y, drawnW, drawnH);
            drawFrame (g, e, f, { x, y, drawnW, drawnH });
            x += drawnW + 12;
        }

        y += drawnH + 34;
    };

    stripRow ("Vorsk_knob_1.png", 227, 227, { 0, 32, 64, 96, 128 }, "HEAT, pink, drawn at 227");
    stripRow ("Vorsk_knob_2.png", 227, 227, { 0, 32, 64, 96, 128 }, "AIRZ, cyan, drawn at 227");
    stripRow ("Sides_knob_pink.png", 146, 146, { 0, 21, 43, 64, 86, 107, 128 }, "MUD CUT and WIDTH, drawn at 146");
    stripRow ("Sides_knob.png", 146, 146, { 0, 21, 43, 64, 86, 107, 128 }, "POP, CRUSH, BOOM, THUMP, drawn at 146");
    stripRow ("Tiny_knob.png", 76, 76, { 0, 16, 32, 48, 64, 80, 96, 112, 128 }, "INPUT and OUTPUT, drawn at 76");
    // The slider row ends at frame 129 because its strip has 130 frames, while the knob rows end
    // at 128.
    stripRow ("Slider.png", 76, 195, { 0, 16, 32, 48, 64, 80, 96, 112, 129 }, "WET/DRY; frame 0 is the range end");
    stripRow ("Meter_Left.png", 296, 50, { 0, 5, 10, 14 }, "fills from its right end");
    stripRow ("Meter_Right.png", 296, 50, { 0, 5, 10, 14 }, "fills from its left end");

    caption (g, typeface, "Switches and emblems at drawn size (top frame, bottom frame); keys at pixel size, then 3x", margin, y);
    y += 10;
    int x = margin;

    // Each emblem shows both of its frames side by side, 8 pixels apart, with 16 more pixels
    // between emblems.
    for (auto [name, w, h] : { std::tuple { "H1_H2.png", 85, 51 }, std::tuple { "Power_on_off.png", 85, 51 },
                               std::tuple { "Logo_on_off.png", 90, 90 }, std::tuple { "Vorsk_on_off.png", 218, 57 } })
    {
        for (int f = 0; f < 2; ++f)
        {
            g.setColour (ArtworkPalette::panelTop);
            g.fillRect (x, y, w, h);
            drawFrame (g, set.get (name), f, { x, y, w, h });
            x += w + 8;
        }

        x += 16;
    }

    // 100 pixels clears the tallest emblem, the 90-pixel logo.
    y += 100;
    x = margin;

    for (auto name : { "btn_left.png", "btn_right.png", "btn_save.png", "btn_delete.png" })
    {
        for (int f = 0; f < 2; ++f)
        {
            g.setColour (ArtworkPalette::recess);
            g.fillRect (x, y, 28, 28);
            drawFrame (g, set.get (name), f, { x, y, 28, 28 });
            g.fillRect (x, y + 40, 84, 84);
            // The 3x view uses low resampling so each pixel of the 28-pixel key shows as a sharp
            // block; medium quality is restored for later draws.
            g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
            drawFrame (g, set.get (name), f, { x, y + 40, 84, 84 });
            g.setImageResamplingQuality (juce::Graphics::mediumResamplingQuality);
            // 84 pixels plus a 12-pixel gap.
            x += 96;
        }

        x += 16;
    }

    // The crop keeps 150 pixels below the last row, and createCopy gives the result its own pixels
    // rather than a view into the tall canvas.
    return sheet.getClippedImage ({ 0, 0, width, y + 150 }).createCopy();
}
