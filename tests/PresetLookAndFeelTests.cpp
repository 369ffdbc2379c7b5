/*
 * Checks PresetLookAndFeel by drawing into images and counting pixels: the colours it sets against
 * a stock LookAndFeel_V4, the black menu background, dark turquoise item text and tick, the
 * highlight fill, the separator line, a font fixed at height 20 and a closed combo box with no
 * fill. ControlTestHelpers supplies the canvases and the untouched-image checks; the local helpers
 * draw one menu item and count solid or inked pixels. Several expected rectangles follow the item
 * layout: one pixel trimmed off the item, an inset of 5, then a 20-pixel icon column before the
 * text.
 */
#include "ControlTestHelpers.h"

#include "controls/PresetLookAndFeel.h"

#include <gtest/gtest.h>

using namespace ControlTestHelpers;

namespace
{
// The one colour that plain items and the tick are expected to draw in, whatever text colour the
// caller passes.
const juce::Colour darkTurquoise { 0xff00ced1 };

struct ItemState
{
    bool isActive = true;
    bool isHighlighted = false;
    bool isTicked = false;
    bool hasSubMenu = false;
    // Null leaves the colour to the look and feel; a pointer passes the caller's own colour, which
    // the tests expect to be ignored.
    const juce::Colour* textColour = nullptr;
};

// The canvas is as wide as the item's right edge and may be taller than the item, so ink drawn
// outside the item is still caught.
juce::Image drawItem (PresetLookAndFeel& look, juce::Rectangle<int> area, int canvasHeight,
                      const juce::String& text, ItemState state)
{
    auto canvas = makeCanvas (area.getRight(), canvasHeight);
    juce::Graphics g (canvas);
    // false is the separator flag; the shortcut text is empty and no icon is passed.
    look.drawPopupMenuItem (g, area, false, state.isActive, state.isHighlighted, state.isTicked, state.hasSubMenu,
                            text, {}, nullptr, state.textColour);
    return canvas;
}

/** Opaque pixels of the canvas that are not `colour`, and how many are. */
struct OpaquePixels
{
    int matching = 0;
    int other = 0;
};

OpaquePixels opaquePixels (const juce::Image& canvas, juce::Colour colour, juce::Rectangle<int> area)
{
    OpaquePixels result;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto pixel = canvas.getPixelAt (x, y);

            // Partly transparent pixels, such as antialiased edges, are ignored, so only solid
            // colour is compared; each solid pixel counts once, as matching or other.
            if (pixel.getAlpha() == 255)
                ++(pixel == colour ? result.matching : result.other);
        }

    return result;
}

/** The rows that hold any ink, as (first, last). */
juce::Range<int> inkRows (const juce::Image& canvas)
{
    // -1 at both ends means no ink was found; callers check the start before using the range.
    int first = -1, last = -1;

    for (int y = 0; y < canvas.getHeight(); ++y)
        for (int x = 0; x < canvas.getWidth(); ++x)
            if (canvas.getPixelAt (x, y).getAlpha() > 0)
            {
                if (first < 0)
                    first = y;

                last = y;
                // One inked pixel marks the row, so the scan moves straight to the next row.
                break;
            }

    return { first, last };
}

juce::Typeface::Ptr typefaceFromResourceFile()
{
    juce::MemoryBlock data;
    juce::File (VORSK2_SOURCE_DIR).getChildFile ("resources/Techovier Bold.otf").loadFileAsData (data);
    // The bundled font is read from the source tree so its name can be compared with the one the
    // look and feel reports.
    return juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
}
} // namespace

TEST (PresetLookAndFeel, SetsItsColoursAndKeepsTheOthers)
{
    PresetLookAndFeel look;
    juce::LookAndFeel_V4 standard;

    // Both combo box colours are fully transparent, so the box paints no fill or outline of its
    // own.
    EXPECT_EQ (look.findColour (juce::ComboBox::outlineColourId), juce::Colour (0x00000000));
    EXPECT_EQ (look.findColour (juce::ComboBox::backgroundColourId), juce::Colour (0x00000000));
    EXPECT_EQ (look.findColour (juce::PopupMenu::backgroundColourId), juce::Colour (0xff3e4042));

    const int keptIds[] = { juce::PopupMenu::highlightedBackgroundColourId, juce::PopupMenu::highlightedTextColourId,
                            juce::PopupMenu::textColourId, juce::ComboBox::textColourId, juce::ComboBox::arrowColourId };

    // Colours PresetLookAndFeel leaves alone must match a stock LookAndFeel_V4.
    for (const auto id : keptIds)
        EXPECT_EQ (look.findColour (id), standard.findColour (id)) << id;
}

TEST (PresetLookAndFeel, MenuBackgroundIsPlainBlack)
{
    PresetLookAndFeel look;
    auto canvas = makeCanvas (50, 40);
    // Painted white first, so any pixel the background call misses stays white and is counted.
    canvas.clear (canvas.getBounds(), juce::Colours::white);

    {
        juce::Graphics g (canvas);
        look.drawPopupMenuBackground (g, 40, 30);
    }

    const auto white = opaquePixels (canvas, juce::Colours::white, canvas.getBounds());
    // Only the 40 by 30 area passed to the call turns black; the other 2000 - 1200 = 800 pixels of
    // the canvas stay white.
    EXPECT_EQ (opaquePixels (canvas, juce::Colours::black, { 0, 0, 40, 30 }).matching, 40 * 30);
    EXPECT_EQ (white.matching, 50 * 40 - 40 * 30);
}

TEST (PresetLookAndFeel, ItemsAreDarkTurquoiseUnlessHighlightedAndActive)
{
    PresetLookAndFeel look;
    const auto red = juce::Colours::red;

    struct Case { const char* what; ItemState state; };
    // A red text colour, an inactive item and an inactive highlighted item all still draw in dark
    // turquoise, and no other solid colour may appear.
    const Case cases[] = {
        { "plain", {} },
        { "own colour", { true, false, false, false, &red } },
        { "inactive", { false, false, false, false, nullptr } },
        { "inactive highlighted", { false, true, false, false, nullptr } },
        { "ticked with a sub-menu", { true, false, true, true, nullptr } },
    };

    for (const auto& c : cases)
    {
        const auto canvas = drawItem (look, { 0, 0, 200, 24 }, 24, "MENU ITEM", c.state);
        const auto pixels = opaquePixels (canvas, darkTurquoise, canvas.getBounds());

        // More than 20 matching pixels keeps a blank draw from passing the second check.
        EXPECT_GT (pixels.matching, 20) << c.what;
        EXPECT_EQ (pixels.other, 0) << c.what;
    }
}

TEST (PresetLookAndFeel, HighlightedItemFillsItsAreaLessOnePixel)
{
    PresetLookAndFeel look;
    const auto background = look.findColour (juce::PopupMenu::highlightedBackgroundColourId);
    const auto text = look.findColour (juce::PopupMenu::highlightedTextColourId);
    ASSERT_NE (background, text);

    ItemState highlighted;
    highlighted.isHighlighted = true;
    const auto canvas = drawItem (look, { 0, 0, 200, 24 }, 24, "MENU ITEM", highlighted);

    // The item's 200 by 24 area less one pixel on each side.
    const auto inner = juce::Rectangle<int> (1, 1, 198, 22);
    const auto fill = opaquePixels (canvas, background, inner);
    const auto ink = opaquePixels (canvas, text, inner);

    // More than half of the 198 * 22 = 4356 inner pixels, so over 2178, must be the highlight
    // colour; the rest is text and its edges.
    EXPECT_GT (fill.matching, 198 * 22 / 2);
    EXPECT_GT (ink.matching, 20);
    // The corner pixels show the outer one-pixel ring is left undrawn.
    EXPECT_EQ (canvas.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (canvas.getPixelAt (199, 23).getAlpha(), 0);
    EXPECT_EQ (canvas.getPixelAt (1, 1), background);
    EXPECT_EQ (canvas.getPixelAt (198, 22), background);
}

TEST (PresetLookAndFeel, ItemTextKeepsHeightTwentyInALowItem)
{
    PresetLookAndFeel look;

    // The low item sits in the middle of a tall canvas, so ink outside it shows.
    const auto item = drawItem (look, { 0, 30, 200, 14 }, 74, "H", {});

    // The same letter at height 20, placed in the item's text rectangle (less 1 pixel, the
    // inset of 5 and the 20-pixel column) the way a single fitted line is.
    auto reference = makeCanvas (200, 74);
    {
        juce::Graphics g (reference);
        g.setColour (darkTurquoise);
        g.setFont (juce::Font (20.0f));
        // x 26 = 1 + 5 + 20, and y 31 with height 12 is the item's top 30 and height 14 less one
        // pixel at top and bottom.
        g.drawFittedText ("H", { 26, 31, 167, 12 }, juce::Justification::centredLeft, 1);
    }

    const auto drawn = inkRows (item);
    const auto expected = inkRows (reference);

    ASSERT_GE (drawn.getStart(), 0);
    EXPECT_LT (drawn.getStart(), 31) << "the letter reaches above the low item";
    // Matching the reference's ink rows shows the text is drawn at height 20 and not shrunk to the
    // 12-pixel text row.
    EXPECT_EQ (drawn, expected);
}

TEST (PresetLookAndFeel, SeparatorIsOneLineInTheCurrentColour)
{
    PresetLookAndFeel look;

    struct Case { int height; int lineRow; };
    // Each item height with the row its line is expected on.
    const Case cases[] = { { 10, 4 }, { 12, 6 }, { 14, 6 } };

    for (const auto& c : cases)
    {
        auto canvas = makeCanvas (100, c.height);
        {
            juce::Graphics g (canvas);
            g.setColour (juce::Colours::orange);
            // With the separator flag set, the other flags, the text and the shortcut must all be
            // ignored and only the line drawn.
            look.drawPopupMenuItem (g, { 0, 0, 100, c.height }, true, true, true, true, true, "text", "Ctrl+S", nullptr, nullptr);
        }

        // The expected line runs from x 5 for 90 pixels on the given row, in the colour set on the
        // context before the call.
        EXPECT_EQ (pixelsOffArea (canvas, { 5, c.lineRow, 90, 1 }, juce::Colours::orange), 0) << c.height;
    }
}

TEST (PresetLookAndFeel, TickGoesInTheIconColumn)
{
    PresetLookAndFeel look;

    for (const auto ticked : { false, true })
    {
        ItemState state;
        state.isTicked = ticked;
        // Empty text leaves the tick as the only thing that can draw.
        const auto canvas = drawItem (look, { 0, 0, 200, 24 }, 24, {}, state);

        // Item area less 1 pixel, less the inset of 5, then the 20-pixel column.
        EXPECT_EQ (opaquePixels (canvas, darkTurquoise, { 6, 0, 20, 24 }).matching > 0, ticked);
        // Right of the icon column nothing is drawn, ticked or not.
        EXPECT_TRUE (isUntouched (canvas.getClippedImage ({ 26, 0, 174, 24 }).createCopy()));
    }
}

TEST (PresetLookAndFeel, ComboBoxUsesTheEmbeddedBoldTypefaceAtHeightTwenty)
{
    PresetLookAndFeel look;
    const auto embedded = typefaceFromResourceFile();
    ASSERT_NE (embedded, nullptr);
    // If the embedded font had loaded as the default one, the name checks below would prove
    // nothing.
    ASSERT_NE (embedded->getName(), juce::Font (20.0f).getTypefacePtr()->getName());

    // Heights below, near and above 20 show the font does not follow the box's height.
    for (const auto boxHeight : { 10, 30, 60 })
    {
        juce::ComboBox box;
        box.setLookAndFeel (&look);
        box.setBounds (0, 0, 200, boxHeight);

        const auto font = look.getComboBoxFont (box);
        EXPECT_FLOAT_EQ (font.getHeight(), 20.0f) << boxHeight;
        EXPECT_EQ (font.getTypefacePtr()->getName(), embedded->getName()) << boxHeight;

        // The test takes child 0 to be the box's text label and checks that it got the same font.
        auto* label = dynamic_cast<juce::Label*> (box.getChildComponent (0));
        ASSERT_NE (label, nullptr);
        EXPECT_FLOAT_EQ (label->getFont().getHeight(), 20.0f) << boxHeight;
        EXPECT_EQ (label->getFont().getTypefaceName(), embedded->getName()) << boxHeight;

        box.setLookAndFeel (nullptr);
    }
}

TEST (PresetLookAndFeel, ClosedBoxShowsNoBackgroundOrOutline)
{
    PresetLookAndFeel look;
    juce::ComboBox box;
    box.setLookAndFeel (&look);
    box.setBounds (0, 0, 200, 30);

    auto canvas = makeCanvas (200, 30);
    {
        juce::Graphics g (canvas);
        box.paintEntireComponent (g, false);
    }

    // Nothing selected and no text: only the arrow, at the right end, may draw.
    EXPECT_TRUE (isUntouched (canvas.getClippedImage ({ 0, 0, 160, 30 }).createCopy()));
    // The arrow must still draw something, so a fully blank paint fails.
    EXPECT_FALSE (isUntouched (canvas));

    box.setLookAndFeel (nullptr);
}
