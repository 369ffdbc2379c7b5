/*
 * Keeps one X display connection for the object's lifetime and copies a viewable window's pixels
 * into a JUCE RGB image. The constructor has the server create the window-manager atoms JUCE looks
 * up, and syncs so they exist before any JUCE window appears. grabWindow reads the whole window as
 * a Z-pixmap and converts each pixel through the image's colour masks.
 */
#include "ScreenGrabber.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace
{
// Lets unique_ptr free an XImage with XDestroyImage.
struct ImageDestroyer
{
    void operator() (XImage* image) const { XDestroyImage (image); }
};

/** Scales one colour channel of a pixel to 8 bits, whatever the visual's masks are. */
juce::uint8 channel (unsigned long pixel, unsigned long mask)
{
    if (mask == 0)
        return 0;

    // shift finds the mask's lowest set bit, and maximum is the channel's full value. For mask
    // 0xF800, shift is 11 and maximum is 31, so a raw 31 maps to 255 and 16 maps to 16*255/31 =
    // 131.
    int shift = 0;
    while (((mask >> shift) & 1) == 0)
        ++shift;

    const auto maximum = mask >> shift;
    return static_cast<juce::uint8> (((pixel & mask) >> shift) * 255 / maximum);
}
} // namespace

struct ScreenGrabber::Connection
{
    ~Connection()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    // A null name opens the display named by the DISPLAY environment variable, and the result is
    // null when no server answers.
    Display* display = XOpenDisplay (nullptr);
};

ScreenGrabber::ScreenGrabber() : connection (std::make_unique<Connection>())
{
    if (! isConnected())
        return;

    // Passing False for only_if_exists makes the server create each atom that is missing.
    for (const auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
                              "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_STATE",
                              "_NET_WM_STATE_HIDDEN" })
        XInternAtom (connection->display, name, False);

    // Waits until the server has handled the atom requests.
    XSync (connection->display, False);
}

ScreenGrabber::~ScreenGrabber() = default;

bool ScreenGrabber::isConnected() const
{
    return connection->display != nullptr;
}

juce::Image ScreenGrabber::grabWindow (void* nativeWindowHandle) const
{
    auto* display = connection->display;

    if (display == nullptr || nativeWindowHandle == nullptr)
        return {};

    const auto window = static_cast<Window> (reinterpret_cast<juce::pointer_sized_uint> (nativeWindowHandle));
    // Waits for pending requests so the image reflects the window's latest drawing.
    XSync (display, False);

    XWindowAttributes attributes {};
    // A window that is not viewable cannot be read, so it yields a null image.
    if (XGetWindowAttributes (display, window, &attributes) == 0 || attributes.map_state != IsViewable)
        return {};

    const std::unique_ptr<XImage, ImageDestroyer> pixels (XGetImage (display, window, 0, 0,
                                                                     static_cast<unsigned int> (attributes.width),
                                                                     static_cast<unsigned int> (attributes.height),
                                                                     AllPlanes, ZPixmap));
    if (pixels == nullptr)
        return {};

    juce::Image image (juce::Image::RGB, attributes.width, attributes.height, false);
    const juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x)
        {
            const auto pixel = XGetPixel (pixels.get(), x, y);
            bitmap.setPixelColour (x, y, juce::Colour (channel (pixel, pixels->red_mask),
                                                       channel (pixel, pixels->green_mask),
                                                       channel (pixel, pixels->blue_mask)));
        }

    return image;
}
