#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

/** Points HOME at a fresh, empty folder for the lifetime of the object, so the user's
    application-data and documents folders start empty. */
class ScopedHome
{
public:
    ScopedHome()
        : previous (juce::SystemStats::getEnvironmentVariable ("HOME", {})),
          folder (juce::File::createTempFile ("vorsk2-test-home"))
    {
        folder.createDirectory();
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~ScopedHome()
    {
        ::setenv ("HOME", previous.toRawUTF8(), 1);
        folder.deleteRecursively();
    }

    juce::File appData() const { return folder.getChildFile (".config"); }
    juce::File documents() const { return folder.getChildFile ("Documents"); }
    juce::File presetFolder() const { return appData().getChildFile ("Orvanix/Presets/Vorsk2"); }

    const juce::String previous;
    const juce::File folder;

    JUCE_DECLARE_NON_COPYABLE (ScopedHome)
};
