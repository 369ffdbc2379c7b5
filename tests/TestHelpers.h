#pragma once

#include "PrivateHome.h"

/** A fresh, empty home for one test, with the folders the plug-in keeps below it. */
struct ScopedHome : PrivateHome
{
    juce::File appData() const { return folder.getChildFile (".config"); }
    juce::File documents() const { return folder.getChildFile ("Documents"); }
    juce::File presetFolder() const { return appData().getChildFile ("Orvanix/Presets/Vorsk2"); }
};
