/*
 * Draws every rotary slider as one 153 by 153 frame of the tiny knob strip, scaled to 76 by 76 at
 * the slider's x and y. The frame follows the value alone.
 */
#include "controls/CustomLookAndFeel2.h"

#include "controls/FilmStripKnob.h"

#include "BinaryData.h"

namespace
{
constexpr FilmStripKnob knob { 128, FilmStripKnob::FrameOrder::startAtTop, 153, 153, 76, 76 };
} // namespace

CustomLookAndFeel2::CustomLookAndFeel2()
    : filmStrip (juce::ImageCache::getFromMemory (BinaryData::Tiny_knob_png, BinaryData::Tiny_knob_pngSize))
{
}

CustomLookAndFeel2::~CustomLookAndFeel2() = default;

void CustomLookAndFeel2::drawRotarySlider (juce::Graphics& g, int x, int y, int, int, float, float, float, juce::Slider& slider)
{
    knob.draw (g, filmStrip, x, y, slider);
}
