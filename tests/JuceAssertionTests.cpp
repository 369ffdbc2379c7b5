#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <cstdlib>

// Debug and sanitizer runs exist to hear JUCE's own checks: an assertion, or an object still
// alive when the process ends, must fail the run instead of scrolling past on stderr.
//
// Each check dies in a fresh run of this binary (safe with the threads earlier tests leave), which
// clears its own private home first, as dying skips main()'s clean-up.

namespace
{
[[maybe_unused]] void clearPrivateHome()
{
    juce::File::getSpecialLocation (juce::File::userHomeDirectory).deleteRecursively();
}
} // namespace

#if JUCE_DEBUG || JUCE_LOG_ASSERTIONS
TEST (JuceAssertions, StopTheRunWithFileAndLine)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");

    EXPECT_DEATH (
        {
            clearPrivateHome();
            jassertfalse;
        },
        "JUCE Assertion failure in JuceAssertionTests\\.cpp:[0-9]+");
}
#endif

#if JUCE_CHECK_MEMORY_LEAKS
TEST (JuceAssertions, LeakedObjectsFailTheRun)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");

    EXPECT_DEATH (
        {
            juce::shutdownJuce_GUI();
            clearPrivateHome();
            [[maybe_unused]] auto* leaked = new juce::MemoryBlock (16);
            std::exit (0);
        },
        "Leaked objects detected: 1 instance\\(s\\) of class MemoryBlock");
}
#endif
