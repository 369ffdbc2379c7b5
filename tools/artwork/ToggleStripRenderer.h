#pragma once

#include <juce_graphics/juce_graphics.h>

// The two-frame switches and emblems: each is drawn by the plug-in at half its pixel size.
class ToggleStripRenderer
{
public:
    // 170 x 204: slide switch, first position on top, second below.
    static juce::Image h1h2Switch (const juce::Typeface::Ptr& typeface);

    // 170 x 204: power key, lit on top, dark below.
    static juce::Image powerSwitch (const juce::Typeface::Ptr& typeface);

    // 181 x 362: round emblem, lit on top, dark below.
    static juce::Image logo();

    // 437 x 230: the product name, dark on top, lit below.
    static juce::Image productName (const juce::Typeface::Ptr& typeface);

private:
    static void paintSwitch (juce::Graphics& g, juce::Image& image, int top, bool on, const juce::Typeface::Ptr& typeface);
    static void paintPower (juce::Graphics& g, juce::Image& image, int top, bool lit, const juce::Typeface::Ptr& typeface);
    static void paintLogo (juce::Graphics& g, juce::Image& image, int top, bool lit);
    static void paintName (juce::Graphics& g, int top, bool lit, const juce::Typeface::Ptr& typeface);
};
