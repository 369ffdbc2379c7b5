#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Keeps every picture of the editor decoded while editors are open and for a grace period
    after the last one closes. The film strips are large (about 340 MB decoded), so an opening
    with nothing kept decodes them side by side on worker threads, and an opening within the
    grace period finds them all in JUCE's image cache and decodes nothing. When the grace
    period ends with no editor open, the pictures are given back. Message thread only. */
class EditorImages : private juce::DeletedAtShutdown,
                     private juce::Timer
{
public:
    ~EditorImages() override;

    /** An editor opens: makes sure every picture is in the image cache, decoding only what is
        not kept. Pair each call with one call of release(). */
    static void prepare();

    /** An editor has closed: once none is open, the pictures go after the grace period. */
    static void release();

    /** Lets go of the kept pictures at once and drops the image cache's unused pictures. */
    static void forget();

    /** How long the pictures outlive the last editor, so that a window reopened soon decodes nothing. */
    static inline int gracePeriodMilliseconds = 10000;

    JUCE_DECLARE_SINGLETON (EditorImages, false)

private:
    EditorImages() = default;

    void timerCallback() override;

    juce::Array<juce::Image> images;
    int openEditors = 0;

    JUCE_DECLARE_NON_COPYABLE (EditorImages)
};
