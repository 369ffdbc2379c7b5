#include "Interruption.h"
#include "RenderCommand.h"

#include <juce_events/juce_events.h>

#include <exception>
#include <iostream>

namespace
{
int fail (const juce::String& message, int exitCode)
{
    // One line, whatever the message carries, so scripts can show or grep it.
    std::cerr << "Vorsk2Render: error: " << message.replaceCharacters ("\r\n", "  ").trim() << std::endl;
    return exitCode;
}
} // namespace

int main (int argc, char* argv[])
{
    juce::StringArray arguments;

    for (int index = 1; index < argc; ++index)
        arguments.add (juce::String::fromUTF8 (argv[index]));

    const juce::File defaultPlugin (VORSK2_BUILT_PLUGIN_PATH);
    RenderOptions options;

    if (auto parsed = RenderOptions::parse (arguments, defaultPlugin, options); parsed.failed())
        return fail (parsed.getErrorMessage(), 2);

    if (options.showHelp)
    {
        std::cout << RenderOptions::usage (defaultPlugin);
        return 0;
    }

    auto exitCode = 0;

    try
    {
        // Hosting needs JUCE's message thread; this thread is it for the whole run.
        juce::ScopedJuceInitialiser_GUI juceInitialiser;
        Interruption::catchSignals();

        RenderCommand command (options);

        if (auto result = command.run(); result.failed())
            exitCode = fail (result.getErrorMessage(), command.failedOnSettings() ? 2 : 1);
    }
    catch (const std::exception& exception)
    {
        exitCode = fail (exception.what(), 1);
    }

    // Everything is cleaned up by now, an unfinished output included.
    Interruption::endProcessIfRequested();
    return exitCode;
}
