/*
 * Checks how the editor lays out and sizes itself, using gtest fixtures parameterised by width,
 * stored ratio and resize case. Each named child keeps fixed bounds in a 1200 by 464 design and is
 * drawn through a uniform scale transform of width / 1200. Constrained resizing keeps the aspect
 * ratio within the size limits, and a size of zero changes neither the layout nor the stored
 * ratio. The "sizeRatio" value in the settings file sets the opening size, and a resize made just
 * before closing is written there and used by the next editor.
 */
#include "EditorTestHelpers.h"

namespace
{
// Pairs a child with its unscaled bounds in the 1200-wide design, which getBounds must return at
// every width.
struct DesignBounds
{
    const char* child;
    juce::Rectangle<int> bounds;
};

const DesignBounds designBounds[] {
    { "Knob1", { 562, 160, 76, 195 } },       { "Knob2", { 68, 295, 76, 76 } },
    { "Knob3", { 32, 82, 146, 146 } },        { "Knob4", { 350, 150, 227, 227 } },
    { "Knob5", { 892, 213, 146, 146 } },      { "Knob6", { 832, 84, 146, 146 } },
    { "Knob7", { 1055, 295, 76, 76 } },       { "Knob8", { 222, 84, 146, 146 } },
    { "Knob9", { 162, 213, 146, 146 } },      { "Knob10", { 623, 150, 227, 227 } },
    { "Knob11", { 1022, 82, 146, 146 } },     { "presetBox", { 440, 14, 250, 30 } },
    { "Save Button", { 781, 15, 28, 56 } },   { "Delete Button", { 884, 15, 28, 56 } },
    { "Previous Preset Button", { 711, 15, 28, 56 } }, { "Next Preset Button", { 741, 15, 28, 56 } },
    { "H1H2 Button", { 557, 330, 86, 51 } },  { "poweR Button", { 64, 1, 86, 51 } },
    { "vorsk2poweR Button", { 490, 395, 437, 230 } }, { "icoNpoweR Button", { 555, 70, 90, 90 } },
    { "outputMeter", { 132, 403, 1200, 50 } },
};

// The preset box and the meter are reached through their members rather than by name; other
// children are matched by component name among direct children only, and the first match wins.
// Returns nullptr when nothing matches, which the test turns into a failed assertion.
juce::Component* childNamed (DazazizidAudioProcessorEditor& editor, const juce::String& name)
{
    if (name == "presetBox")
        return &editor.presetBox;

    if (name == "outputMeter")
        return &editor.outputMeter;

    for (auto* child : editor.getChildren())
        if (child->getName() == name)
            return child;

    return nullptr;
}

class EditorLayout : public EditorTest,
                     public ::testing::WithParamInterface<int>
{
};
} // namespace

TEST_P (EditorLayout, EveryChildKeepsItsDesignBoundsAndScalesWithTheWidth)
{
    ScopedEditor editor (processor);
    const auto width = GetParam();
    // The height follows the design ratio with integer division, e.g. 720 * 464 / 1200 = 278.4,
    // giving 278.
    editor->setSize (width, width * 464 / 1200);
    // The expected transform is one uniform scale, e.g. 0.6 for a width of 720.
    const auto scale = juce::AffineTransform::scale (static_cast<float> (width) / 1200.0f);

    for (const auto& expected : designBounds)
    {
        SCOPED_TRACE (expected.child);
        auto* child = childNamed (*editor, expected.child);
        ASSERT_NE (child, nullptr);
        EXPECT_EQ (child->getBounds(), expected.bounds);
        EXPECT_EQ (child->getTransform(), scale);
        // The placed bounds are the scaled bounds rounded outwards, e.g. Knob2 at 0.6 is 40.8,
        // 177, 45.6, 45.6, which becomes 40, 177, 47, 46.
        EXPECT_EQ (child->getBoundsInParent(), expected.bounds.toFloat().transformedBy (scale).getSmallestIntegerContainer());
    }
}

INSTANTIATE_TEST_SUITE_P (Widths, EditorLayout, ::testing::Values (1200, 1000, 720, 555, 400));

// A zero size must not apply a zero scale, which would give singular transforms, and must not
// overwrite the ratio stored from the last real size.
TEST_F (EditorTest, WidthZeroLeavesTheLayoutAndTheStoredSizeAlone)
{
    ScopedEditor editor (processor);
    editor->setSize (1000, 386);
    const auto transformBefore = editor->knobSliders[3]->getTransform();

    editor->setSize (0, 0);

    for (auto* child : editor->getChildren())
        EXPECT_FALSE (child->getTransform().isSingularity()) << child->getName();

    EXPECT_EQ (editor->knobSliders[3]->getTransform(), transformBefore);
    editor.close();
    // The expected value is the float quotient widened to double (0.8333333134651184), matching
    // what the editor stores from a width of 1000.
    EXPECT_DOUBLE_EQ (juce::PropertiesFile (testSettingsOptions()).getDoubleValue ("sizeRatio"), 1000.0f / 1200.0f);
}

TEST_F (EditorTest, ResizingHonoursTheAspectRatioAndLimits)
{
    ScopedEditor editor (processor);
    // Too wide is clamped to 1200 by 464, too small is raised to 400 by 155, and a width-only
    // change recomputes the height, e.g. 900 * 464 / 1200 = 348.
    const std::pair<juce::Rectangle<int>, juce::Rectangle<int>> cases[] {
        { { 0, 0, 2400, 928 }, { 0, 0, 1200, 464 } },
        { { 0, 0, 200, 77 }, { 0, 0, 400, 155 } },
        { { 0, 0, 900, 155 }, { 0, 0, 900, 348 } }, // a drag of the width alone takes the height along
    };

    for (const auto& [wanted, expected] : cases)
    {
        editor->setBoundsConstrained (wanted);
        // withZeroOrigin makes the comparison about size alone.
        EXPECT_EQ (editor->getBounds().withZeroOrigin(), expected) << wanted.toString();
    }
}

namespace
{
// One opening case: the test name, the text written as "sizeRatio", and the size the editor must
// open at.
struct RatioCase
{
    const char* name;
    const char* stored; // nullptr: no settings file
    int width, height;
};

// Lets gtest print a case by its name in failure messages.
void PrintTo (const RatioCase& testCase, std::ostream* out) { *out << testCase.name; }

class EditorStoredRatio : public EditorTest,
                          public ::testing::WithParamInterface<RatioCase>
{
};
} // namespace

TEST_P (EditorStoredRatio, OpensAtTheStoredRatioWithinTheLimits)
{
    // Without a stored value no settings file is written, so the editor opens from the fresh home
    // given by the fixture.
    if (GetParam().stored != nullptr)
    {
        ASSERT_TRUE (storeSizeRatio (GetParam().stored));
    }

    ScopedEditor editor (processor);
    EXPECT_EQ (editor->getWidth(), GetParam().width);
    EXPECT_EQ (editor->getHeight(), GetParam().height);
}

// A missing file or NaN gives the 0.6 default size, zero, negative or non-numeric text gives the
// 400-wide minimum, and values above 1 or infinity are clamped to full size. The float ratio
// stored from a width of 1000 is just under 1000 / 1200, and it opens 999 wide.
INSTANTIATE_TEST_SUITE_P (
    Ratios, EditorStoredRatio,
    ::testing::Values (RatioCase { "NoFile", nullptr, 720, 278 },
                       RatioCase { "Default", "0.6", 720, 278 },
                       RatioCase { "Full", "1.0", 1200, 464 },
                       RatioCase { "From1000Wide", "0.8333333134651184", 999, 386 },
                       RatioCase { "Half", "0.5", 600, 232 },
                       RatioCase { "Zero", "0", 400, 154 },
                       RatioCase { "Negative", "-1", 400, 154 },
                       RatioCase { "NotANumber", "NaN", 720, 278 },
                       RatioCase { "Text", "large", 400, 154 },
                       RatioCase { "TooLarge", "5.0", 1200, 464 },
                       RatioCase { "Infinite", "inf", 1200, 464 }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

namespace
{
// The width set before closing and the size the next editor must open at.
struct ResizeCase
{
    int width;
    int reopenWidth, reopenHeight;
};

class EditorSettings : public EditorTest,
                       public ::testing::WithParamInterface<ResizeCase>
{
};
} // namespace

TEST_P (EditorSettings, AResizeIsKeptWhenTheWindowClosesWithinTheSaveDelay)
{
    const auto settingsFile = testSettingsFile();
    {
        ScopedEditor editor (processor);
        EXPECT_TRUE (settingsFile.existsAsFile()) << "the first opening probes the file by saving it";

        editor->setSize (GetParam().width, GetParam().width * 464 / 1200);
        // Closed at once, well within the three seconds before a save.
    }

    // The float quotient widened to double, the same way the editor stores it.
    const auto stored = static_cast<double> (static_cast<float> (GetParam().width) / 1200.0f);
    EXPECT_DOUBLE_EQ (juce::PropertiesFile (testSettingsOptions()).getDoubleValue ("sizeRatio"), stored);

    // The file must be in the property file's XML form: a PROPERTIES root with a child whose name
    // attribute is "sizeRatio".
    const auto xml = juce::parseXML (settingsFile);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "PROPERTIES");
    ASSERT_NE (xml->getChildByAttribute ("name", "sizeRatio"), nullptr);

    ScopedEditor reopened (processor);
    EXPECT_EQ (reopened->getWidth(), GetParam().reopenWidth);
    EXPECT_EQ (reopened->getHeight(), GetParam().reopenHeight);
}

// Widths 1000 and 500 reopen one pixel narrower, while 720, 600 and 1200 reopen at the same size.
INSTANTIATE_TEST_SUITE_P (Widths, EditorSettings,
                          ::testing::Values (ResizeCase { 1000, 999, 386 }, ResizeCase { 720, 720, 278 },
                                             ResizeCase { 500, 499, 193 }, ResizeCase { 1200, 1200, 464 },
                                             ResizeCase { 600, 600, 232 }));
