/*
 * Checks which frame of a film strip each control paints and where, by painting the control onto a
 * canvas and matching pixels against the colours of synthetic strips. FilmStripComponent follows
 * an atomic float it watches, MeterComponent the level after each address it is given, and the two
 * image buttons their button or toggle state, with the strip set through their public filmStrip
 * member.
 */
#include "ControlTestHelpers.h"

#include "controls/FilmStripComponent.h"
#include "controls/MeterComponent.h"
#include "controls/VelvoCircuitSimpleButton.h"
#include "controls/Velvotogglebutton.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <limits>

using namespace ControlTestHelpers;

namespace
{
// Paints the component with its children onto a new canvas so pixels can be read back; callers
// pass the same size as the bounds.
juce::Image paintComponent (juce::Component& component, int width, int height)
{
    auto canvas = makeCanvas (width, height);
    juce::Graphics g (canvas);
    component.paintEntireComponent (g, false);
    return canvas;
}
} // namespace

TEST (FilmStripComponent, ShowsTheFrameOfTheWatchedValueOverItsWholeBounds)
{
    struct Case { float value; int frame; };
    // The cases fit floor(value × 15) clamped to frames 0..14: 0.066 × 15 = 0.99 gives 0, 0.07 ×
    // 15 = 1.05 gives 1, and 0.94 × 15 = 14.1 gives 14, while NaN and negatives stay on the first
    // frame.
    const Case cases[] = {
        { -0.3f, 0 }, { std::numeric_limits<float>::quiet_NaN(), 0 }, { 0.0f, 0 }, { 0.066f, 0 },
        { 0.07f, 1 }, { 0.5f, 7 }, { 0.93f, 13 }, { 0.94f, 14 }, { 1.0f, 14 }, { 250.0f, 14 },
        { std::numeric_limits<float>::infinity(), 14 },
    };

    // The component keeps reading this atomic, so assigning it between paints changes the frame
    // without notifying the component.
    std::atomic<float> value { 0.0f };
    FilmStripComponent component (&value, 1.0f);
    component.setBounds (0, 0, 20, 30);

    // 15 frames of 6 rows plus 4 leftover rows: frames are 94 / 15 = 6 rows high.
    component.setFilmStrip (makeStrip (4, 6, 15, 4));

    for (const auto& c : cases)
    {
        value = c.value;
        EXPECT_EQ (pixelsOffArea (paintComponent (component, 20, 30), { 0, 0, 20, 30 }, frameColour (c.frame)), 0)
            << "value " << c.value << " should show frame " << c.frame;
    }
}

TEST (FilmStripComponent, RunsItsTimerAndDrawsOnlyOnceItHasAStrip)
{
    std::atomic<float> value { 0.5f };
    FilmStripComponent component (&value, 1.0f);
    component.setBounds (0, 0, 10, 10);

    EXPECT_FALSE (component.isTimerRunning());
    EXPECT_TRUE (isUntouched (paintComponent (component, 10, 10)));

    component.setFilmStrip (makeStrip (2, 2, 15));

    EXPECT_TRUE (component.isTimerRunning());
    // Once a strip is set, the timer runs at 33 ms, and value 0.5 on 15 frames gives floor(7.5) =
    // frame 7 at the centre.
    EXPECT_EQ (component.getTimerInterval(), 33);
    EXPECT_EQ (frameAt (paintComponent (component, 10, 10), 5, 5), 7);
}

TEST (FilmStripComponent, DrawsAtItsOpacity)
{
    std::atomic<float> value { 0.0f };
    FilmStripComponent component (&value, 0.5f);
    component.setBounds (0, 0, 4, 4);
    component.setFilmStrip (makeStrip (2, 2, 15));

    const auto pixel = paintComponent (component, 4, 4).getPixelAt (2, 2);

    // Opacity 0.5 gives alpha near 0.5 × 255 = 127.5, hence the tolerance of 1; red must match
    // frame 0 exactly, green within 1.
    EXPECT_NEAR (pixel.getAlpha(), 128, 1);
    EXPECT_EQ (pixel.getRed(), frameColour (0).getRed());
    EXPECT_NEAR (pixel.getGreen(), frameColour (0).getGreen(), 1);
}

TEST (MeterComponent, ShowsTheLevelAfterEachGivenAddressInItsFixedBars)
{
    // Neighbours hold other levels, so reading the wrong element shows the wrong frame.
    std::array<std::atomic<float>, 8> levels {};
    // The bars must follow levels[5] (0.5) and levels[7] (1.0); reading the given elements would
    // show frames 13 and 1 instead (0.9 × 15 = 13.5, 0.1 × 15 = 1.5).
    levels[4] = 0.9f;
    levels[5] = 0.5f;
    levels[6] = 0.1f;
    levels[7] = 1.0f;

    MeterComponent meter (&levels[4], &levels[6]);
    meter.setBounds (0, 0, 1200, 50);

    ASSERT_EQ (meter.getNumChildComponents(), 2);

    for (auto* child : meter.getChildren())
    {
        auto* strip = dynamic_cast<FilmStripComponent*> (child);
        ASSERT_NE (strip, nullptr);
        EXPECT_TRUE (strip->isVisible());
        EXPECT_TRUE (strip->isTimerRunning()) << "the embedded strip was not set";
    }

    // The embedded artwork is fully lit at level 1 and lies only inside the right bar.
    const auto artwork = paintComponent (meter, 1200, 50);
    int inRightBar = 0, outsideBars = 0;

    // Starts at x = 296, past the left bar, so only the gap, the right bar 643..938 and the space
    // after it are counted.
    for (int y = 0; y < 50; ++y)
        for (int x = 296; x < 1200; ++x)
            if (artwork.getPixelAt (x, y).getAlpha() > 0)
                ++(x >= 643 && x < 939 ? inRightBar : outsideBars);

    EXPECT_GT (inRightBar, 0);
    EXPECT_EQ (outsideBars, 0);

    for (auto* child : meter.getChildren())
        dynamic_cast<FilmStripComponent*> (child)->setFilmStrip (makeStrip (8, 4, 15));

    const auto canvas = paintComponent (meter, 1200, 50);

    struct Probe { int x; int y; int frame; };
    // Left bar x 0..295 at frame 7, right bar 643..938 at frame 14, each over the full height; the
    // gaps must show no frame.
    const Probe probes[] = {
        { 0, 0, 7 }, { 148, 25, 7 }, { 295, 49, 7 }, { 296, 25, -1 }, { 642, 25, -1 },
        { 643, 0, 14 }, { 790, 25, 14 }, { 938, 49, 14 }, { 939, 25, -1 }, { 1199, 25, -1 },
    };

    for (const auto& p : probes)
        EXPECT_EQ (frameAt (canvas, p.x, p.y), p.frame) << "at " << p.x << ", " << p.y;
}

TEST (VelvoCircuitSimpleButton, DrawsTheUpOrDownFrameIntoItsTopHalf)
{
    struct Case { int width; int height; bool down; int frame; };
    const Case cases[] = {
        { 28, 56, false, 0 }, { 28, 56, true, 1 }, { 40, 31, false, 0 }, { 40, 31, true, 1 },
    };

    for (const auto& c : cases)
    {
        VelvoCircuitSimpleButton button ("save");
        button.filmStrip = makeStrip (28, 28, 2);
        button.setBounds (0, 0, c.width, c.height);
        // buttonOver counts as up and shows frame 0; only buttonDown shows frame 1.
        button.setState (c.down ? juce::Button::buttonDown : juce::Button::buttonOver);

        // Only the top half is checked: for 40×31 that is rows 0..14, since 31 / 2 = 15 in integer
        // division.
        EXPECT_EQ (pixelsOffArea (paintComponent (button, c.width, c.height), { 0, 0, c.width, c.height / 2 }, frameColour (c.frame)), 0)
            << c.width << "x" << c.height << (c.down ? " down" : " up");
    }
}

TEST (Velvotogglebutton, DrawsTheStateFrameAtHalfSizeInItsCorner)
{
    struct Case { int stripWidth; int stripHeight; bool on; bool down; int drawnWidth; int drawnHeight; int frame; };
    const Case cases[] = {
        { 170, 204, false, false, 85, 51, 0 },
        { 170, 204, true, false, 85, 51, 1 },
        { 181, 362, true, false, 90, 90, 1 },
        { 437, 230, false, true, 218, 57, 0 },
        { 437, 230, true, true, 218, 57, 1 },
    };

    for (const auto& c : cases)
    {
        Velvotogglebutton toggle ("power");
        toggle.filmStrip = makeStrip (c.stripWidth, c.stripHeight / 2, 2);
        toggle.setBounds (0, 0, 300, 120);
        toggle.setToggleState (c.on, juce::dontSendNotification);
        toggle.setState (c.down ? juce::Button::buttonDown : juce::Button::buttonNormal);

        // The drawn area is half the strip width by half a frame height, rounded down: 181×362
        // gives 90 by 362 / 2 / 2 = 90, and 437×230 gives 218 by 57. The frame follows the toggle
        // state, not the down state.
        EXPECT_EQ (pixelsOffArea (paintComponent (toggle, 300, 120), { 0, 0, c.drawnWidth, c.drawnHeight }, frameColour (c.frame)), 0)
            << c.stripWidth << "x" << c.stripHeight << (c.on ? " on" : " off");
    }
}

TEST (ImageButtons, DrawNothingWithoutAStripButStillToggle)
{
    VelvoCircuitSimpleButton button ("save");
    button.setBounds (0, 0, 28, 56);
    button.setState (juce::Button::buttonDown);
    EXPECT_TRUE (isUntouched (paintComponent (button, 28, 56)));

    Velvotogglebutton toggle ("power");
    toggle.setBounds (0, 0, 85, 51);
    toggle.setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE (isUntouched (paintComponent (toggle, 85, 51)));
    // Clicking still toggles the state even with no strip to draw.
    EXPECT_TRUE (toggle.getClickingTogglesState());
}
