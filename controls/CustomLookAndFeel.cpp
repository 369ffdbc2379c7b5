/*
 * Draws every rotary slider as one 152 by 381 frame of the embedded fader strip, scaled to 76 by
 * 195 at the slider's x and y. The given width, height and angles play no part.
 */
#include "controls/CustomLookAndFeel.h"

#include "controls/FilmStripKnob.h"

#include "BinaryData.h"

namespace
{
constexpr FilmStripKnob knob { 129, FilmStripKnob::FrameOrder::endAtTop, 152, 381, 76, 195 };
} // namespace

CustomLookAndFeel::CustomLookAndFeel()
    : filmStrip (juce::ImageCache::getFromMemory (BinaryData::Slider_png, BinaryData::Slider_pngSize))
{
}

CustomLookAndFeel::~CustomLookAndFeel() = default;

void CustomLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int, int, float, float, float, juce::Slider& slider)
{
    knob.draw (g, filmStrip, x, y, slider);
}
