/*
 * Draws every rotary slider as one 292 by 292 frame of the cyan side knob strip, halved to 146 by
 * 146 at the slider's x and y. The frame follows the value alone.
 */
#include "controls/CustomLookAndFeel9.h"

#include "controls/FilmStripKnob.h"

#include "BinaryData.h"

namespace
{
constexpr FilmStripKnob knob { 128, FilmStripKnob::FrameOrder::startAtTop, 292, 292, 146, 146 };
} // namespace

CustomLookAndFeel9::CustomLookAndFeel9()
    : filmStrip (juce::ImageCache::getFromMemory (BinaryData::Sides_knob_png, BinaryData::Sides_knob_pngSize))
{
}

CustomLookAndFeel9::~CustomLookAndFeel9() = default;

void CustomLookAndFeel9::drawRotarySlider (juce::Graphics& g, int x, int y, int, int, float, float, float, juce::Slider& slider)
{
    knob.draw (g, filmStrip, x, y, slider);
}
