#pragma once

#include <juce_graphics/juce_graphics.h>

/** What the screen shows in an area, read back from the display: the pixels a user sees,
    whichever window (the host's or the plug-in's own child window) drew them. */
juce::Image grabScreenArea (juce::Rectangle<int> area);
