#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Keeps every picture of the editor decoded for the rest of the process. The film strips are
    large (about 340 MB decoded), so the first opening decodes them side by side on worker
    threads, and later openings find them all in JUCE's image cache and decode nothing. */
class EditorImages : private juce::DeletedAtShutdown
{
public:
    ~EditorImages() override;

    /** Makes sure every picture is in the image cache; only the first call in a process decodes. */
    static void prepare();

    /** Lets go of the kept pictures, so the image cache can drop them once no editor uses them. */
    static void forget();

    JUCE_DECLARE_SINGLETON (EditorImages, false)

private:
    EditorImages() = default;

    juce::Array<juce::Image> images;

    JUCE_DECLARE_NON_COPYABLE (EditorImages)
};
