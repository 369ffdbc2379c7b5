#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// Where the editor puts each control in its 1200 x 464 design space, and how large it draws
// each film strip's frame there. The panel is drawn around these places.
namespace PanelLayout
{
    constexpr int width = 1200;
    constexpr int height = 464;

    enum class KnobKind
    {
        fader,
        tiny,
        medium,
        large
    };

    struct KnobPlace
    {
        const char* label;
        KnobKind kind;
        bool pink;
        juce::Rectangle<int> bounds;
    };

    inline const std::array<KnobPlace, 11> knobs { {
        { "WET/DRY", KnobKind::fader, false, { 562, 160, 76, 195 } },
        { "INPUT", KnobKind::tiny, false, { 68, 295, 76, 76 } },
        { "MUD CUT", KnobKind::medium, true, { 32, 82, 146, 146 } },
        { "HEAT", KnobKind::large, true, { 350, 150, 227, 227 } },
        { "POP", KnobKind::medium, false, { 892, 213, 146, 146 } },
        { "CRUSH", KnobKind::medium, false, { 832, 84, 146, 146 } },
        { "OUTPUT", KnobKind::tiny, false, { 1055, 295, 76, 76 } },
        { "BOOM", KnobKind::medium, false, { 222, 84, 146, 146 } },
        { "THUMP", KnobKind::medium, false, { 162, 213, 146, 146 } },
        { "AIRZ", KnobKind::large, false, { 623, 150, 227, 227 } },
        { "WIDTH", KnobKind::medium, true, { 1022, 82, 146, 146 } },
    } };

    // Drawn size of a knob's frame; the frame's top-left sits at the knob's top-left.
    inline juce::Point<int> drawnSize (KnobKind kind)
    {
        switch (kind)
        {
            case KnobKind::fader:  return { 76, 195 };
            case KnobKind::tiny:   return { 76, 76 };
            case KnobKind::medium: return { 146, 146 };
            case KnobKind::large:  return { 227, 227 };
        }

        return {};
    }

    // Centre of a round knob in design space, given how its frame is scaled down.
    inline juce::Point<float> knobCentre (const KnobPlace& k)
    {
        const auto size = drawnSize (k.kind);
        return { (float) k.bounds.getX() + (float) size.x * 0.5f, (float) k.bounds.getY() + (float) size.y * 0.5f };
    }

    // Component bounds of the preset box and its keys; for the switches, emblems and meter bars,
    // the area their frames are drawn into.
    const juce::Rectangle<int> presetBox { 440, 14, 250, 30 };
    const juce::Rectangle<int> saveButton { 781, 15, 28, 56 };
    const juce::Rectangle<int> deleteButton { 884, 15, 28, 56 };
    const juce::Rectangle<int> previousButton { 711, 15, 28, 56 };
    const juce::Rectangle<int> nextButton { 741, 15, 28, 56 };
    const juce::Rectangle<int> h1h2Switch { 557, 330, 85, 51 };
    const juce::Rectangle<int> powerSwitch { 64, 1, 85, 51 };
    const juce::Rectangle<int> productName { 490, 395, 218, 57 };
    const juce::Rectangle<int> logo { 555, 70, 90, 90 };
    const juce::Rectangle<int> leftMeter { 132, 403, 296, 50 };
    const juce::Rectangle<int> rightMeter { 775, 403, 296, 50 };
}
