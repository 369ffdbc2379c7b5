#include "HostedParameters.h"
#include "PluginLoader.h"

#include <juce_events/juce_events.h>

#include <iostream>

// The Linux side of the state exchange with the Windows build (scripts/test-windows.sh): loads the
// built plug-in, restores a state the Windows build saved and/or applies settings, and saves the
// state the way a host stores it in a project.
//
//   Vorsk2StateExchange --save FILE [--load FILE] [id=value ...]
namespace
{
int fail (const juce::String& message)
{
    std::cerr << "Vorsk2StateExchange: " << message << std::endl;
    return 1;
}
} // namespace

int main (int argc, char* argv[])
{
    juce::File load, save;
    juce::StringArray settings;

    for (int index = 1; index < argc; ++index)
    {
        const juce::String argument (argv[index]);

        if ((argument == "--load" || argument == "--save") && index + 1 < argc)
            (argument == "--load" ? load : save) = juce::File::getCurrentWorkingDirectory().getChildFile (argv[++index]);
        else if (argument.containsChar ('='))
            settings.add (argument);
        else
            return fail ("unexpected argument " + argument);
    }

    if (save == juce::File())
        return fail ("usage: Vorsk2StateExchange --save FILE [--load FILE] [id=value ...]");

    juce::ScopedJuceInitialiser_GUI juce;
    PluginLoader::Loaded loaded;

    if (auto result = PluginLoader::load (juce::File (VORSK2_BUILT_PLUGIN_PATH), 48000.0, 512, loaded); result.failed())
        return fail (result.getErrorMessage());

    if (load != juce::File())
    {
        juce::MemoryBlock state;

        if (! load.loadFileAsData (state))
            return fail ("cannot read " + load.getFullPathName());

        loaded.instance->setStateInformation (state.getData(), (int) state.getSize());
    }

    HostedParameters parameters (*loaded.instance);

    for (const auto& setting : settings)
        if (auto result = parameters.set (setting.upToFirstOccurrenceOf ("=", false, false), setting.fromFirstOccurrenceOf ("=", false, false));
            result.failed())
            return fail (result.getErrorMessage());

    juce::MemoryBlock state;
    loaded.instance->getStateInformation (state);

    if (! save.replaceWithData (state.getData(), state.getSize()))
        return fail ("cannot write " + save.getFullPathName());

    return 0;
}
