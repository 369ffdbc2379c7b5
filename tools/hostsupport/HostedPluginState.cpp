#include "HostedPluginState.h"

#include "processor/ValueTreeStreamValidator.h"

namespace
{
// Real presets are a few kilobytes; anything far larger is not one.
constexpr juce::int64 maximumPresetSize = 16 * 1024 * 1024;
} // namespace

juce::Result HostedPluginState::readPresetFile (const juce::File& presetFile, juce::MemoryBlock& stateBytes)
{
    const auto path = presetFile.getFullPathName();

    if (! presetFile.existsAsFile())
        return juce::Result::fail ("preset file not found: " + path);

    if (presetFile.getSize() > maximumPresetSize)
        return juce::Result::fail ("not a preset (too large): " + path);

    if (! presetFile.loadFileAsData (stateBytes))
        return juce::Result::fail ("cannot read preset file: " + path);

    // The same check the plug-in makes before it accepts state, so a rejected preset is reported
    // here instead of being ignored silently.
    if (! ValueTreeStreamValidator::isComplete (stateBytes.getData(), stateBytes.getSize()))
        return juce::Result::fail ("not a preset (damaged or of another kind): " + path);

    return juce::Result::ok();
}

void HostedPluginState::apply (juce::AudioPluginInstance& hostedPlugin, const juce::MemoryBlock& stateBytes)
{
    juce::XmlElement document ("VST3PluginState");
    document.createNewChildElement ("IComponent")->addTextElement (stateBytes.toBase64Encoding());

    juce::MemoryBlock hostState;
    juce::AudioProcessor::copyXmlToBinary (document, hostState);
    hostedPlugin.setStateInformation (hostState.getData(), (int) hostState.getSize());
}
