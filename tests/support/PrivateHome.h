#pragma once

#include <juce_core/juce_core.h>

/** Points HOME at a fresh, empty folder for the lifetime of the object and deletes the folder
    afterwards, so JUCE's application-data (~/.config) and documents folders start empty and the
    user's own are never touched. Child processes inherit it; nested homes restore the outer one.
*/
class PrivateHome
{
public:
    PrivateHome();
    ~PrivateHome();

    const juce::File folder;

private:
    struct SavedVariable
    {
        const char* name;
        bool wasSet;
        juce::String value;
    };

    juce::Array<SavedVariable> saved;

    JUCE_DECLARE_NON_COPYABLE (PrivateHome)
};
