#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cstddef>

/** Shows the frame of a vertical film strip that matches a watched value from 0 to 1, and
    repaints itself every 33 ms once it has a strip. */
class FilmStripComponent : public juce::Component,
                           public juce::Timer
{
public:
    FilmStripComponent (const std::atomic<float>* valueToWatch, float drawingOpacity);
    ~FilmStripComponent() override;

    /** Takes a strip of 15 frames and starts (or restarts) the repaint timer. */
    void setFilmStrip (juce::Image newFilmStrip);

    void paint (juce::Graphics& g) override;
    void timerCallback() override;

private:
    const std::atomic<float>* valueSource;
    juce::Image filmStrip;
    std::size_t numFrames = 0;
    float opacity;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilmStripComponent)
};
