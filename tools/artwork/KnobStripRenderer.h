#pragma once

#include <juce_graphics/juce_graphics.h>

// A rotary knob: scale ticks, a value arc over the usual 270 degrees of travel and a machined
// cap with its pointer. Frame 0 is the start of the range, the last frame its end.
class KnobStripRenderer
{
public:
    // Proportions of one knob family; every length is in pixels of the strip's frame.
    struct Design
    {
        int frameSize = 292;
        int frameCount = 129;
        juce::Colour accent;
        bool neutral = false;

        float arcRadius = 0.0f;
        float arcThickness = 0.0f;
        float tickInner = 0.0f;
        float tickOuter = 0.0f;
        int tickCount = 11;

        float skirtRadius = 0.0f;
        float faceRadius = 0.0f;
        float chamfer = 0.0f;
        int knurlCount = 0;
        float collarRadius = 0.0f;   // 0: no machined collar ring around the cap

        static Design tiny();
        static Design medium (juce::Colour accent);
        static Design large (juce::Colour accent);
    };

    explicit KnobStripRenderer (Design designToUse);

    static constexpr float startAngle = -0.75f * juce::MathConstants<float>::pi;
    static constexpr float endAngle = 0.75f * juce::MathConstants<float>::pi;

    void paintFrame (juce::Image& frame, int index) const;
    juce::Image renderStrip() const;

private:
    Design design;
};
