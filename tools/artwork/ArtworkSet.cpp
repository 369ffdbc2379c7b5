/*
 * Builds the full list of plug-in images in a fixed order, each paired with its embedded file
 * name, its frame count and the PNG format it is saved in, and later writes them all into one
 * folder. Callers such as the review sheet look images up by file name, so these names and frame
 * counts have to match what the renderers produce.
 */
#include "ArtworkSet.h"
#include "ArtworkPalette.h"
#include "ButtonStripRenderer.h"
#include "FaderStripRenderer.h"
#include "KnobStripRenderer.h"
#include "MeterStripRenderer.h"
#include "PanelRenderer.h"
#include "ToggleStripRenderer.h"

#include <iostream>

ArtworkSet ArtworkSet::generate (const juce::Typeface::Ptr& typeface, bool verbose)
{
    using Format = PngFileWriter::Format;
    using Icon = ButtonStripRenderer::Icon;
    ArtworkSet set;

    // Each call draws one image straight away, appends it with its metadata and, when verbose,
    // reports the drawing time in whole milliseconds.
    const auto add = [&set, verbose] (const char* name, int frames, Format format, auto&& make)
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        set.items.push_back ({ name, make(), frames, format });

        if (verbose)
            std::cout << "drew " << name << " in " << juce::roundToInt (juce::Time::getMillisecondCounterHiRes() - start) << " ms\n";
    };

    // Only the background is saved without alpha; strips with many frames use the palette format,
    // and the two-frame keys and switches keep full RGBA.
    add ("Vorsk II_BG.png", 1, Format::opaqueRgb, [&] { return PanelRenderer::render (typeface); });
    add ("Meter_Left.png", 15, Format::palette, [] { return MeterStripRenderer::renderStrip (true); });
    add ("Meter_Right.png", 15, Format::palette, [] { return MeterStripRenderer::renderStrip (false); });
    add ("btn_save.png", 2, Format::rgba, [] { return ButtonStripRenderer::renderStrip (Icon::save); });
    add ("btn_delete.png", 2, Format::rgba, [] { return ButtonStripRenderer::renderStrip (Icon::remove); });
    add ("btn_left.png", 2, Format::rgba, [] { return ButtonStripRenderer::renderStrip (Icon::previous); });
    add ("btn_right.png", 2, Format::rgba, [] { return ButtonStripRenderer::renderStrip (Icon::next); });
    add ("H1_H2.png", 2, Format::rgba, [&] { return ToggleStripRenderer::h1h2Switch (typeface); });
    add ("Power_on_off.png", 2, Format::rgba, [&] { return ToggleStripRenderer::powerSwitch (typeface); });
    add ("Logo_on_off.png", 2, Format::rgba, [] { return ToggleStripRenderer::logo(); });
    add ("Vorsk_on_off.png", 2, Format::rgba, [&] { return ToggleStripRenderer::productName (typeface); });
    // The fader has 130 frames against the knobs' 129, so any index arithmetic on it must use its
    // own frame count.
    add ("Slider.png", 130, Format::palette, [] { return FaderStripRenderer::renderStrip(); });
    add ("Tiny_knob.png", 129, Format::palette, [] { return KnobStripRenderer (KnobStripRenderer::Design::tiny()).renderStrip(); });
    add ("Sides_knob_pink.png", 129, Format::palette, [] { return KnobStripRenderer (KnobStripRenderer::Design::medium (ArtworkPalette::pink)).renderStrip(); });
    add ("Sides_knob.png", 129, Format::palette, [] { return KnobStripRenderer (KnobStripRenderer::Design::medium (ArtworkPalette::cyan)).renderStrip(); });
    add ("Vorsk_knob_1.png", 129, Format::palette, [] { return KnobStripRenderer (KnobStripRenderer::Design::large (ArtworkPalette::pink)).renderStrip(); });
    add ("Vorsk_knob_2.png", 129, Format::palette, [] { return KnobStripRenderer (KnobStripRenderer::Design::large (ArtworkPalette::cyan)).renderStrip(); });

    return set;
}

const ArtworkSet::Entry& ArtworkSet::get (const juce::String& fileName) const
{
    // A linear scan over the list; the first entry with an equal name wins.
    for (const auto& e : items)
        if (e.fileName == fileName)
            return e;

    jassertfalse;
    return items.front();
}

bool ArtworkSet::writeTo (const juce::File& directory, bool verbose) const
{
    bool ok = true;

    // Every entry is attempted even after a failure, so one bad file does not hide the others; the
    // result is false if any write failed.
    for (const auto& e : items)
    {
        const auto file = directory.getChildFile (e.fileName);
        const bool written = PngFileWriter::write (e.image, file, e.format);
        ok = ok && written;

        // The size is read back from disk after writing and shown in whole KiB, so 5000 bytes
        // shows as 4.
        if (verbose)
            std::cout << (written ? "wrote " : "FAILED ") << e.fileName << " (" << e.image.getWidth() << "x"
                      << e.image.getHeight() << ", " << file.getSize() / 1024 << " KiB)\n";
    }

    return ok;
}
