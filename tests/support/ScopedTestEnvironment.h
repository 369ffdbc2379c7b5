#pragma once

#include "PrivateHome.h"

#include <juce_events/juce_events.h>

/** Turns every JUCE assertion, and the leaked-object report JUCE gives when the process ends,
    into a failed run: the process stops with the file and line on stderr. It stays in force to
    the end of the process, so leaks reported after main() returns still count.
*/
struct FatalJuceAssertions
{
    FatalJuceAssertions();
};

/** What every test, benchmark and fuzzing process runs in: fatal JUCE assertions, a private
    home, and JUCE's message manager. */
struct ScopedTestEnvironment
{
    const FatalJuceAssertions assertions;
    const PrivateHome home;
    const juce::ScopedJuceInitialiser_GUI juce;
};
