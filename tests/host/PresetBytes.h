#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <initializer_list>
#include <utility>

/** The bytes of a preset file: the plug-in's parameter tree with the given values, written the
    way the plug-in writes its state. */
inline juce::MemoryBlock presetBytes (std::initializer_list<std::pair<const char*, double>> values)
{
    juce::ValueTree tree ("Vorsk2");
    tree.setProperty ("Current_Selected_Preset", "Test", nullptr);
    tree.setProperty ("Preset_Has_Been_Modified", false, nullptr);

    for (const auto& [id, value] : values)
        tree.appendChild (juce::ValueTree ("PARAM", { { "id", id }, { "value", value } }), nullptr);

    juce::MemoryBlock bytes;
    juce::MemoryOutputStream stream (bytes, false);
    tree.writeToStream (stream);
    stream.flush();
    return bytes;
}
