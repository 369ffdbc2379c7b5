/*
 * Finds, describes and creates the plug-in from a .vst3 bundle through JUCE's VST3 format.
 * describe checks the path and takes the first description the scan yields. load builds on
 * describe and then creates an instance from that description; prepare is run later on the created
 * instance.
 */
#include "PluginLoader.h"

namespace
{
/** The plug-ins JUCE's VST3 hosting finds at `bundle`. A bundle folder keeps its Windows binary
    at Contents/x86_64-win/<bundle name>, and JUCE 7 on Windows loads that file, not the folder:
    so when the folder itself yields nothing, its Windows binary is tried. */
juce::OwnedArray<juce::PluginDescription> findPlugins (const juce::File& bundle)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, bundle.getFullPathName());

    // For a bundle named X.vst3 this is X.vst3/Contents/x86_64-win/X.vst3.
    const auto windowsBinary = bundle.getChildFile ("Contents").getChildFile ("x86_64-win").getChildFile (bundle.getFileName());

    // Tried only when scanning the bundle path itself found nothing, so a platform that loads the
    // folder never reaches it.
    if (found.isEmpty() && windowsBinary.existsAsFile())
        format.findAllTypesForFile (found, windowsBinary.getFullPathName());

    return found;
}
} // namespace

juce::Result PluginLoader::describe (const juce::File& bundle, juce::PluginDescription& description)
{
    if (! bundle.exists())
        return juce::Result::fail ("no plug-in at " + bundle.getFullPathName());

    if (! bundle.hasFileExtension (".vst3"))
        return juce::Result::fail (bundle.getFullPathName() + " is not a VST3 bundle (expected a .vst3 path)");

    const auto found = findPlugins (bundle);

    if (found.isEmpty())
        return juce::Result::fail ("no loadable VST3 plug-in in " + bundle.getFullPathName());

    // When the factory offers several plug-ins, only the first is used.
    description = *found.getFirst();
    return juce::Result::ok();
}

juce::Result PluginLoader::load (const juce::File& bundle, double sampleRate, int blockSize, Loaded& result)
{
    auto described = describe (bundle, result.description);

    if (described.failed())
        return described;

    juce::VST3PluginFormat format;
    juce::String error;
    result.instance = format.createInstanceFromDescription (result.description, sampleRate, blockSize, error);

    // The format's error text is appended only when it has one.
    if (result.instance == nullptr)
        return juce::Result::fail ("could not create " + result.description.name + " from " + bundle.getFullPathName()
                                   + (error.isNotEmpty() ? ": " + error : juce::String()));

    return juce::Result::ok();
}

void PluginLoader::prepare (juce::AudioPluginInstance& instance, double sampleRate, int blockSize)
{
    instance.prepareToPlay (sampleRate, blockSize);
    instance.releaseResources();
    instance.prepareToPlay (sampleRate, blockSize);
}
