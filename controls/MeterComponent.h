#pragma once

#include "controls/FilmStripComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

/** The output meter: two segment bars, each following the level stored right after the
    address it is given. */
class MeterComponent : public juce::Component
{
public:
    MeterComponent (const std::atomic<float>* leftPair, const std::atomic<float>* rightPair);
    ~MeterComponent() override;

    void resized() override;

private:
    const std::atomic<float>* leftLevels;
    const std::atomic<float>* rightLevels;
    FilmStripComponent leftStrip;
    FilmStripComponent rightStrip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterComponent)
};
