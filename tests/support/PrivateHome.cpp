/*
 * Saves and clears the home-related environment variables in the constructor, then points HOME at
 * a new temporary folder. The destructor restores each saved variable and deletes that folder with
 * everything in it.
 */
#include "PrivateHome.h"

#include <cstdlib>

namespace
{
// Besides HOME, these would send JUCE's settings and documents folders elsewhere.
constexpr const char* homeVariables[] { "HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR" };
} // namespace

PrivateHome::PrivateHome()
    : folder (juce::File::createTempFile ("vorsk2-home"))
{
    folder.createDirectory();

    for (const auto* name : homeVariables)
    {
        const auto* value = std::getenv (name);
        // Recording whether the variable existed lets the destructor unset it again rather than
        // leave it set to an empty value.
        saved.add ({ name, value != nullptr, value != nullptr ? juce::String::fromUTF8 (value) : juce::String() });
        ::unsetenv (name);
    }

    ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
}

PrivateHome::~PrivateHome()
{
    for (const auto& variable : saved)
    {
        if (variable.wasSet)
            ::setenv (variable.name, variable.value.toRawUTF8(), 1);
        else
            ::unsetenv (variable.name);
    }

    folder.deleteRecursively();
}
