#pragma once

#include <juce_graphics/juce_graphics.h>

#include <memory>

/** A connection to the X display that reads what a window shows, pixel for pixel.

    Made before JUCE's GUI starts, it also readies a bare X server (such as Xvfb, with no window
    manager) for JUCE's windows: JUCE looks some window-manager atoms up only if they exist, and
    would then set window properties with atom 0, which a bare server refuses. The connection
    stays open meanwhile, since a server with no clients left resets and forgets its atoms. */
class ScreenGrabber
{
public:
    ScreenGrabber();
    ~ScreenGrabber();

    bool isConnected() const;

    /** The window's current contents, or a null image when the window cannot be read. */
    juce::Image grabWindow (void* nativeWindowHandle) const;

private:
    struct Connection;
    std::unique_ptr<Connection> connection;

    JUCE_DECLARE_NON_COPYABLE (ScreenGrabber)
};
