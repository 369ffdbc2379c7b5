#include "ScopedTestEnvironment.h"

#include <cstdlib>
#include <iostream>

// Debug builds of JUCE only write assertions to the logger when asked to; without it they would
// pass unnoticed.
#if JUCE_DEBUG && ! JUCE_LOG_ASSERTIONS
 #error "Debug builds need JUCE_LOG_ASSERTIONS=1 (see cmake/Vorsk2JuceDefinitions.cmake)"
#endif

namespace
{
class AssertionLogger final : public juce::Logger
{
    void logMessage (const juce::String& message) override
    {
        std::cerr << message << std::endl;

        // The wording of juce::logAssertion().
        if (message.startsWith ("JUCE Assertion failure"))
        {
            std::cerr << "Stopping: JUCE assertions fail the run." << std::endl;
            std::abort();
        }
    }
};
} // namespace

FatalJuceAssertions::FatalJuceAssertions()
{
    // Never deleted: JUCE reports leaked objects from static destructors.
    static auto* const logger = new AssertionLogger();
    juce::Logger::setCurrentLogger (logger);
}
