/*
 * Checks the pixels the editor paints at full size, with a ratio of 1.0 stored, so the snapshot
 * lines up one to one with the background image. The background must show wherever no visible
 * child lies. Each knob must match what its own look draws over the background. The output meter
 * must react only to elements 5 and 7 of meterValues.
 */
#include "EditorTestHelpers.h"

#include "BinaryData.h"

namespace
{
// The largest absolute difference over the four channels, e.g. (10, 20, 30, 255) against (12, 20,
// 25, 255) gives 5.
int channelDistance (juce::Colour a, juce::Colour b)
{
    return juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                       std::abs (a.getBlue() - b.getBlue()), std::abs (a.getAlpha() - b.getAlpha()));
}

/** The places of every visible child but one, in the editor's coordinates. */
juce::RectangleList<int> coveredByOthers (const juce::Component& editor, const juce::Component* except)
{
    // Uses bounds in the parent, so the rectangles are in the scaled places the snapshot shows;
    // passing nullptr excludes no child.
    juce::RectangleList<int> covered;

    for (auto* child : editor.getChildren())
        if (child != except && child->isVisible())
            covered.add (child->getBoundsInParent());

    return covered;
}

class EditorPaint : public EditorTest
{
protected:
    void SetUp() override
    {
        // The ratio is stored before the editor exists, because the editor reads it when it opens.
        ASSERT_TRUE (storeSizeRatio ("1.0"));
        editor = std::make_unique<ScopedEditor> (processor);
        ASSERT_EQ ((*editor)->getBounds(), juce::Rectangle<int> (0, 0, 1200, 464));
    }

    // Destroys the editor before the fixture's processor.
    void TearDown() override { editor.reset(); }

    juce::Image snapshot() const { return (*editor)->createComponentSnapshot ({ 0, 0, 1200, 464 }, true, 1.0f); }

    std::unique_ptr<ScopedEditor> editor;
    const juce::Image background = juce::ImageCache::getFromMemory (BinaryData::Vorsk_II_BG_png, BinaryData::Vorsk_II_BG_pngSize);
};
} // namespace

TEST_F (EditorPaint, BackgroundShowsWhereverNoControlLies)
{
    const auto painted = snapshot();
    const auto covered = coveredByOthers (**editor, nullptr);
    ASSERT_EQ (background.getBounds(), painted.getBounds());

    int checked = 0, different = 0;
    for (int y = 0; y < 464; ++y)
        for (int x = 0; x < 1200; ++x)
            if (! covered.containsPoint ({ x, y }))
            {
                ++checked;
                different += painted.getPixelAt (x, y) != background.getPixelAt (x, y) ? 1 : 0;
            }

    // Ensures the test is not vacuous: more than a third of the 1200 * 464 pixels, i.e. over
    // 185600, must be uncovered and compared.
    EXPECT_GT (checked, 1200 * 464 / 3);
    EXPECT_EQ (different, 0);
}

TEST_F (EditorPaint, KnobsShowTheirFramesAtTheirBounds)
{
    // Knobs at several positions, so a frame drawn for the wrong value shows too.
    const float values[] { 0.0f, 0.1f, 0.5f, 1.0f, 0.33f, 0.66f, 0.9f, 0.25f, 0.75f, 0.42f, 0.5f };
    // One value for each of the 11 knob parameters, indexes 0 to 10.
    for (size_t i = 0; i < 11; ++i)
        setParameter (ParameterIds::knobs[i], values[i]);
    // Lets the message loop run so the parameter values reach the sliders before the snapshot.
    pumpMessages (20);

    const auto painted = snapshot();

    for (auto& knob : (*editor)->knobSliders)
    {
        SCOPED_TRACE (knob->getName().toStdString());
        const auto bounds = knob->getBoundsInParent();

        // What the knob's look draws over the background, at the knob's place.
        auto expected = background.getClippedImage (bounds).createCopy();
        {
            juce::Graphics g (expected);
            // Position and angles are passed as zero, so the expected frame depends on what the
            // look takes from the knob itself.
            knob->getLookAndFeel().drawRotarySlider (g, 0, 0, bounds.getWidth(), bounds.getHeight(), 0.0f, 0.0f, 0.0f, *knob);
        }

        // Pixels under other children are skipped, because those children paint over the knob.
        const auto covered = coveredByOthers (**editor, knob.get());
        int worst = 0, drawn = 0;

        for (int y = 0; y < bounds.getHeight(); ++y)
            for (int x = 0; x < bounds.getWidth(); ++x)
            {
                if (covered.containsPoint (bounds.getPosition() + juce::Point<int> (x, y)))
                    continue;

                const auto actual = painted.getPixelAt (bounds.getX() + x, bounds.getY() + y);
                worst = juce::jmax (worst, channelDistance (actual, expected.getPixelAt (x, y)));
                drawn += actual != background.getPixelAt (bounds.getX() + x, bounds.getY() + y) ? 1 : 0;
            }

        // Allows at most 2 levels of difference per channel between the editor's rendering and a
        // direct draw.
        EXPECT_LE (worst, 2);
        // For example, a 76 by 76 knob needs more than 577 pixels that differ from the background.
        EXPECT_GT (drawn, bounds.getWidth() * bounds.getHeight() / 10) << "the frame covers much of the knob";
    }
}

TEST_F (EditorPaint, OutputMeterShowsTheLevelsAfterTheAddressesItIsGiven)
{
    auto& meter = (*editor)->outputMeter;
    // Snapshots only the meter, over a 939 by 50 area at scale 1.
    const auto picture = [&] { return meter.createComponentSnapshot ({ 0, 0, 939, 50 }, true, 1.0f); };
    const auto same = [] (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
    {
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;

        return true;
    };
    const juce::Rectangle<int> leftBar { 0, 0, 296, 50 }, rightBar { 643, 0, 296, 50 };

    // Zeroes every element first, so later changes come from one element at a time.
    for (auto& value : processor.meterValues)
        value = 0.0f;
    const auto silent = picture();

    processor.meterValues[4] = 1.0f;
    processor.meterValues[6] = 1.0f;
    const auto unreadPairs = picture();
    // Setting elements 4 and 6 must leave the whole picture unchanged.
    EXPECT_TRUE (same (silent, unreadPairs, { 0, 0, 939, 50 })) << "elements 4 and 6 are not shown";

    processor.meterValues[5] = 1.0f;
    const auto leftLit = picture();
    // Element 5 changes the left bar only.
    EXPECT_FALSE (same (silent, leftLit, leftBar));
    EXPECT_TRUE (same (silent, leftLit, rightBar));

    processor.meterValues[7] = 1.0f;
    // Element 7 then changes the right bar.
    EXPECT_FALSE (same (leftLit, picture(), rightBar));
}
