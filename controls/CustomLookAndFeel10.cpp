/*
 * Draws every rotary slider as one 453 by 453 frame of the second large knob strip, scaled to 227
 * by 227 at the slider's x and y. The frame follows the value alone.
 */
#include "controls/CustomLookAndFeel10.h"

#include "controls/FilmStripKnob.h"

#include "BinaryData.h"

namespace
{
constexpr FilmStripKnob knob { 128, FilmStripKnob::FrameOrder::startAtTop, 453, 453, 227, 227 };
} // namespace

CustomLookAndFeel10::CustomLookAndFeel10()
    : filmStrip (juce::ImageCache::getFromMemory (BinaryData::Vorsk_knob_2_png, BinaryData::Vorsk_knob_2_pngSize))
{
}

CustomLookAndFeel10::~CustomLookAndFeel10() = default;

void CustomLookAndFeel10::drawRotarySlider (juce::Graphics& g, int x, int y, int, int, float, float, float, juce::Slider& slider)
{
    knob.draw (g, filmStrip, x, y, slider);
}
