/*
 * Checks the six rotary looks using synthetic strips with the geometry of each real strip. Each
 * look's constructor must load an embedded strip with its frames stacked vertically.
 * drawRotarySlider must pick the frame from the slider's value and paint exactly that frame at a
 * fixed size and position, and paint nothing without a strip. One instance per look lives for the
 * whole suite, while drawKnob builds a new slider for each draw and passes rotary arguments
 * unrelated to the value.
 */
#include "ControlTestHelpers.h"

#include "controls/CustomLookAndFeel.h"
#include "controls/CustomLookAndFeel10.h"
#include "controls/CustomLookAndFeel2.h"
#include "controls/CustomLookAndFeel3.h"
#include "controls/CustomLookAndFeel4.h"
#include "controls/CustomLookAndFeel9.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <memory>
#include <tuple>
#include <vector>

using namespace ControlTestHelpers;

namespace
{
// Pairs a look with its expected strip geometry and drawn size, keeping a pointer into the look's
// own filmStrip so tests can replace it.
struct KnobLook
{
    juce::String name;
    int frames;
    int frameWidth;
    int frameHeight;
    int drawnWidth;
    int drawnHeight;
    std::unique_ptr<juce::LookAndFeel_V4> look;
    juce::Image* filmStrip;     // the look's own member
    juce::Image embeddedStrip;  // what its constructor loaded
};

template <typename Look>
KnobLook makeKnobLook (const char* name, int frames, int frameWidth, int frameHeight, int drawnWidth, int drawnHeight)
{
    auto look = std::make_unique<Look>();
    // The pointer is taken before the unique_ptr moves into the result; moving a unique_ptr leaves
    // the pointed-to object in place, so the pointer stays valid while the KnobLook lives.
    auto* strip = &look->filmStrip;
    // Copy of the strip as the constructor left it, kept because SetUpTestSuite overwrites the
    // member.
    const auto embedded = look->filmStrip;
    return { name, frames, frameWidth, frameHeight, drawnWidth, drawnHeight, std::move (look), strip, embedded };
}

juce::Image drawKnob (const KnobLook& knob, double start, double end, double value, double skewMidPoint,
                      int x, int y, int canvasWidth, int canvasHeight)
{
    juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    slider.setRange (start, end);

    if (skewMidPoint != 0.0)
        slider.setSkewFactorFromMidPoint (skewMidPoint);

    slider.setValue (value, juce::dontSendNotification);
    slider.setBounds (0, 0, canvasWidth, canvasHeight);
    // Confirms the slider kept the exact value, so a value altered by the range shows up here
    // rather than as a wrong frame.
    EXPECT_EQ (slider.getValue(), value);

    auto canvas = makeCanvas (canvasWidth, canvasHeight);
    juce::Graphics g (canvas);

    // Rotary area size, position and angles that say nothing about the value or the drawn size.
    knob.look->drawRotarySlider (g, x, y, 17, 300, 0.9f, 1.0f, 5.0f, slider);
    return canvas;
}
} // namespace

/** One instance of each look, each given a synthetic strip of its real strip's geometry. */
class KnobLooks : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Built once per suite and freed in TearDownTestSuite, so every test shares these
        // instances and the strips assigned below.
        looks = new std::vector<KnobLook>();
        looks->push_back (makeKnobLook<CustomLookAndFeel> ("CustomLookAndFeel", 130, 152, 381, 76, 195));
        looks->push_back (makeKnobLook<CustomLookAndFeel2> ("CustomLookAndFeel2", 129, 153, 153, 76, 76));
        looks->push_back (makeKnobLook<CustomLookAndFeel3> ("CustomLookAndFeel3", 129, 292, 292, 146, 146));
        looks->push_back (makeKnobLook<CustomLookAndFeel4> ("CustomLookAndFeel4", 129, 453, 453, 227, 227));
        looks->push_back (makeKnobLook<CustomLookAndFeel9> ("CustomLookAndFeel9", 129, 292, 292, 146, 146));
        looks->push_back (makeKnobLook<CustomLookAndFeel10> ("CustomLookAndFeel10", 129, 453, 453, 227, 227));

        std::map<std::tuple<int, int, int>, juce::Image> strips;

        for (auto& knob : *looks)
        {
            // Looks with equal frame count and frame size share one synthetic strip, built the
            // first time that key is seen.
            auto& strip = strips[{ knob.frames, knob.frameWidth, knob.frameHeight }];

            if (strip.isNull())
                strip = makeStrip (knob.frameWidth, knob.frameHeight, knob.frames);

            *knob.filmStrip = strip;
        }
    }

    static void TearDownTestSuite()
    {
        delete looks;
        looks = nullptr;
    }

    static const KnobLook& knob (const juce::String& name)
    {
        for (const auto& k : *looks)
            if (k.name == name)
                return k;

        // An unknown name throws, which fails the calling test.
        throw std::invalid_argument (name.toStdString());
    }

    static std::vector<KnobLook>* looks;
};

std::vector<KnobLook>* KnobLooks::looks = nullptr;

TEST_F (KnobLooks, EachLoadsItsEmbeddedStrip)
{
    for (const auto& k : *looks)
    {
        EXPECT_EQ (k.embeddedStrip.getWidth(), k.frameWidth) << k.name;
        EXPECT_EQ (k.embeddedStrip.getHeight(), k.frameHeight * k.frames) << k.name;
    }
}

TEST_F (KnobLooks, FrameFollowsTheValueLinearlyInTheSlidersRange)
{
    struct Case { const char* look; double start; double end; double value; int frame; double skewMidPoint = 0.0; };
    // The cases fit ceil(proportion × 128) for the 129-frame strips, and 129 − ceil(proportion ×
    // 129) for CustomLookAndFeel's 130-frame fader. For example, 0 of −48..24 is 48/72 × 128 =
    // 85.33, giving 86, and 50 of 0..100 gives 129 − 65 = 64. The skewed case still gives 86, so
    // the frame follows the value, not the skewed position.
    const Case cases[] = {
        // The fader's strip holds the range's end at the top.
        { "CustomLookAndFeel", 0.0, 100.0, 0.0, 129 },
        { "CustomLookAndFeel", 0.0, 100.0, 0.0001, 128 },
        { "CustomLookAndFeel", 0.0, 100.0, 50.0, 64 },
        { "CustomLookAndFeel", 0.0, 100.0, 99.99, 0 },
        { "CustomLookAndFeel", 0.0, 100.0, 100.0, 0 },
        { "CustomLookAndFeel2", -48.0, 24.0, -48.0, 0 },
        { "CustomLookAndFeel2", -48.0, 24.0, 0.0, 86 },
        { "CustomLookAndFeel2", -48.0, 24.0, 0.0, 86, -24.0 },
        { "CustomLookAndFeel2", -48.0, 24.0, 24.0, 128 },
        { "CustomLookAndFeel4", 1.0, 2.0, 1.0, 0 },
        { "CustomLookAndFeel4", 1.0, 2.0, 1.5, 64 },
        { "CustomLookAndFeel4", 1.0, 2.0, 2.0, 128 },
        // A value on a step boundary shows that step's frame, a hair above it the next.
        { "CustomLookAndFeel3", 0.0, 128.0, 1.0, 1 },
        { "CustomLookAndFeel3", 0.0, 128.0, 1.000001, 2 },
        { "CustomLookAndFeel3", 0.0, 128.0, 127.0, 127 },
        { "CustomLookAndFeel9", -64.0, 64.0, 0.0, 64 },
        { "CustomLookAndFeel9", -64.0, 64.0, 1.0e-9, 65 },
        { "CustomLookAndFeel10", 0.0, 1.0, 0.25, 32 },
        { "CustomLookAndFeel10", 0.0, 1.0, 0.75, 96 },
    };

    for (const auto& c : cases)
    {
        const auto& k = knob (c.look);
        const auto canvas = drawKnob (k, c.start, c.end, c.value, c.skewMidPoint, 0, 0, k.drawnWidth, k.drawnHeight);

        EXPECT_EQ (frameAt (canvas, k.drawnWidth / 2, k.drawnHeight / 2), c.frame)
            << c.look << " range " << c.start << ".." << c.end << " value " << c.value;
    }
}

TEST_F (KnobLooks, DrawExactlyOneFrameAtTheirFixedSizeWhereTheyAreTold)
{
    constexpr int x = 13, y = 9, canvasWidth = 600, canvasHeight = 520;

    for (const auto& k : *looks)
    {
        // 129 − ceil(0.5 × 129) = 64 for the reversed fader, and 0.5 × 128 = 64 for the others.
        const auto expectedFrame = 64; // value 0.5 of 0..1 in either frame order
        const auto canvas = drawKnob (k, 0.0, 1.0, 0.5, 0.0, x, y, canvasWidth, canvasHeight);

        EXPECT_EQ (pixelsOffArea (canvas, { x, y, k.drawnWidth, k.drawnHeight }, frameColour (expectedFrame)), 0) << k.name;
    }
}

TEST_F (KnobLooks, DrawNothingWithoutAStrip)
{
    for (auto& k : *looks)
    {
        // Saves the strip and restores it after the check, because later tests share these looks.
        const auto strip = *k.filmStrip;
        *k.filmStrip = juce::Image();

        EXPECT_TRUE (isUntouched (drawKnob (k, 0.0, 1.0, 0.5, 0.0, 0, 0, k.drawnWidth, k.drawnHeight))) << k.name;

        *k.filmStrip = strip;
    }
}
