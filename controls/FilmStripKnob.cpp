/*
 * Turns a slider's value into a strip frame index, then copies that frame, scaled, to the slider's
 * position.
 */
#include "controls/FilmStripKnob.h"

#include <cmath>

int FilmStripKnob::frameFor (const juce::Slider& slider) const
{
    const auto value = slider.getValue();
    const auto start = slider.getMinimum();
    const auto end = slider.getMaximum();

    const auto position = (value - start) / (end - start);
    // Example with 128 steps: a value 30% into the range gives 38.4, which rounds up to frame 39.
    // The start gives 0 and the end gives 128, so a strip needs steps + 1 frames.
    const auto step = std::ceil (position * static_cast<double> (steps));

    // Only an empty range gets here; its frame lies outside the strip, which draws nothing.
    if (! std::isfinite (step))
        return -1;

    const auto k = static_cast<int> (step);
    return order == FrameOrder::endAtTop ? steps - k : k;
}

void FilmStripKnob::draw (juce::Graphics& g, const juce::Image& strip, int x, int y, const juce::Slider& slider) const
{
    if (strip.isNull())
        return;

    const auto sourceRow = frameFor (slider) * frameHeight;

    g.drawImage (strip,
                 x, y, drawnWidth, drawnHeight,
                 0, sourceRow, frameWidth, frameHeight,
                 false);
}
