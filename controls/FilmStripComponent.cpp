/*
 * Draws one frame of a 15-frame vertical strip, chosen from an atomic level that it reads without
 * locking. Once setFilmStrip has run, its timer repaints it about 30 times a second. The watched
 * pointer must therefore stay valid for as long as a strip is set.
 */
#include "controls/FilmStripComponent.h"

#include <algorithm>
#include <cmath>

FilmStripComponent::FilmStripComponent (const std::atomic<float>* valueToWatch, float drawingOpacity)
    : valueSource (valueToWatch),
      opacity (drawingOpacity)
{
}

FilmStripComponent::~FilmStripComponent() = default;

void FilmStripComponent::setFilmStrip (juce::Image newFilmStrip)
{
    filmStrip = std::move (newFilmStrip);
    numFrames = 15;
    startTimer (33);
}

void FilmStripComponent::paint (juce::Graphics& g)
{
    if (filmStrip.isNull())
        return;

    auto value = valueSource->load (std::memory_order_relaxed);

    if (value < 0.0f || std::isnan (value))
        value = 0.0f;

    // Capping before the conversion gives the same frame as capping after it, and keeps huge
    // or infinite levels from overflowing the int.
    const auto lastFrame = static_cast<float> (numFrames - 1);
    // Example: a level of 0.5 gives 7.5, which truncates to frame 7. A level of 1.0 or more is
    // held at frame 14.
    const auto frame = static_cast<std::size_t> (std::min (value * static_cast<float> (numFrames), lastFrame));

    const auto frameHeight = static_cast<std::size_t> (filmStrip.getHeight()) / numFrames;

    g.setOpacity (opacity);
    g.drawImage (filmStrip,
                 0, 0, getWidth(), getHeight(),
                 0, static_cast<int> (frame * frameHeight), filmStrip.getWidth(), static_cast<int> (frameHeight),
                 false);
}

void FilmStripComponent::timerCallback()
{
    repaint();
}
