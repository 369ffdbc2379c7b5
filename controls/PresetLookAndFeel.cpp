/*
 * Styles the preset selector. The combo box gets a transparent outline and background and a bold
 * embedded font, and its popup menu is drawn by hand. Each item keeps a 20-pixel column on the
 * left for an icon or tick, takes a submenu arrow off the right when needed, and fits its name
 * into what remains. Any shortcut text is right-aligned over that same area. With a corner size of
 * 0, every rounded rectangle comes out square.
 */
#include "controls/PresetLookAndFeel.h"

#include "BinaryData.h"

PresetLookAndFeel::PresetLookAndFeel()
    : cornerSize (0.0f)
{
    setColour (juce::ComboBox::outlineColourId, juce::Colour (0x00000000));
    setColour (juce::ComboBox::backgroundColourId, juce::Colour (0x00000000));
    setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff3e4042));
}

PresetLookAndFeel::~PresetLookAndFeel() = default;

void PresetLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (0.0f, 0.0f, static_cast<float> (width), static_cast<float> (height), cornerSize);
}

void PresetLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                           bool isSeparator, bool isActive, bool isHighlighted, bool isTicked,
                                           bool hasSubMenu, const juce::String& text,
                                           const juce::String& shortcutKeyText, const juce::Drawable* icon,
                                           const juce::Colour*)
{
    if (isSeparator)
    {
        // The separator keeps whatever colour the menu left in the context.
        auto r = area.reduced (5, 0);
        // Drops to the vertical middle: with a 9-pixel row, 4 rows are removed and the 1-pixel
        // line is drawn on the fifth.
        r.removeFromTop (juce::roundToInt (static_cast<float> (r.getHeight()) * 0.5f - 0.5f));
        g.fillRoundedRectangle (r.removeFromTop (1).toFloat(), cornerSize);
        return;
    }

    auto r = area.reduced (1);

    if (isHighlighted && isActive)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRoundedRectangle (r.toFloat(), cornerSize);
        g.setColour (findColour (juce::PopupMenu::highlightedTextColourId));
    }
    else
    {
        // Every item reads as a preset name on the panel: no dimming and no colour of its own.
        g.setColour (juce::Colours::darkturquoise);
    }

    // The side margin is a twentieth of the width, capped at 5, so a 60-pixel item gets 3 pixels
    // on each side.
    r.reduce (juce::jmin (5, area.getWidth() / 20), 0);

    auto font = getPopupMenuFont();
    font.setHeight (20.0f);
    g.setFont (font);

    // The column is taken even when there is neither icon nor tick, so all names start at the same
    // x.
    const auto iconArea = r.removeFromLeft (20).toFloat();

    if (icon != nullptr)
    {
        icon->drawWithin (g, iconArea,
                          juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize,
                          1.0f);
        // A drawn icon pushes the text a further 10 pixels right; a tick does not.
        r.removeFromLeft (10);
    }
    else if (isTicked)
    {
        const auto tick = getTickShape (1.0f);
        // The tick is fitted into the column with a fifth of its width, 4 of the 20 pixels,
        // trimmed from each side.
        g.fillPath (tick, tick.getTransformToScaleToFit (iconArea.reduced (iconArea.getWidth() / 5.0f, 0.0f), true));
    }

    if (hasSubMenu)
    {
        // Sized from the standard menu font, so the arrow matches the framework's other menus.
        const auto arrowH = 0.6f * getPopupMenuFont().getAscent();
        // A strip as wide as the arrow is tall comes off the right end, and the arrow's point
        // reaches 0.6 of the way across it.
        const auto x = static_cast<float> (r.removeFromRight (static_cast<int> (arrowH)).getX());
        const auto yc = static_cast<float> (r.getY() + r.getHeight() / 2);

        juce::Path arrow;
        arrow.startNewSubPath (x, yc - arrowH * 0.5f);
        arrow.lineTo (x + arrowH * 0.6f, yc);
        arrow.lineTo (x, yc + arrowH * 0.5f);

        g.strokePath (arrow, juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }

    r.removeFromRight (3);
    g.drawFittedText (text, r, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        auto shortcutFont = font;
        // The shortcut uses three quarters of the 20-pixel height, so 15, and is narrowed
        // slightly.
        shortcutFont.setHeight (shortcutFont.getHeight() * 0.75f);
        shortcutFont.setHorizontalScale (0.95f);
        g.setFont (shortcutFont);
        g.drawText (shortcutKeyText, r.toFloat(), juce::Justification::centredRight, true);
    }
}

juce::Font PresetLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    // Made anew on each call; nothing is kept between calls.
    auto typeface = juce::Typeface::createSystemTypefaceFor (BinaryData::Techovier_Bold_otf,
                                                             static_cast<std::size_t> (BinaryData::Techovier_Bold_otfSize));
    juce::Font font (typeface);
    typeface = nullptr;
    font.setHeight (20.0f);
    return font;
}
