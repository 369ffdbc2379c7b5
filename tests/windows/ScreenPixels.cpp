/*
 * Copies a rectangle of the screen into a JUCE RGB image. It blits from the screen's device
 * context into a 32-bit top-down DIB section, then converts each pixel's byte order into JUCE
 * colours. If the DIB section can't be created, the returned image stays cleared.
 */
#include "ScreenPixels.h"

#ifndef NOMINMAX
 #define NOMINMAX
#endif
#include <windows.h>

juce::Image grabScreenArea (juce::Rectangle<int> area)
{
    juce::Image image (juce::Image::RGB, area.getWidth(), area.getHeight(), true);

    auto* screen = GetDC (nullptr);
    auto* memory = CreateCompatibleDC (screen);

    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof (info.bmiHeader);
    info.bmiHeader.biWidth = area.getWidth();
    info.bmiHeader.biHeight = -area.getHeight(); // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;

    void* bits = nullptr;
    auto* bitmap = CreateDIBSection (screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);

    if (bitmap != nullptr && bits != nullptr)
    {
        auto* previous = SelectObject (memory, bitmap);
        BitBlt (memory, 0, 0, area.getWidth(), area.getHeight(), screen, area.getX(), area.getY(), SRCCOPY);
        // Waits for queued GDI drawing to finish before the DIB's bits are read directly through
        // the pointer.
        GdiFlush();

        const auto* pixels = static_cast<const juce::uint8*> (bits);
        juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);

        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
            {
                const auto* pixel = pixels + 4 * (y * area.getWidth() + x); // blue, green, red, unused
                data.setPixelColour (x, y, juce::Colour (pixel[2], pixel[1], pixel[0]));
            }

        // Puts the DC's original bitmap back before deleting the section, since a bitmap still
        // selected into a DC should not be deleted.
        SelectObject (memory, previous);
        DeleteObject (bitmap);
    }

    DeleteDC (memory);
    ReleaseDC (nullptr, screen);
    return image;
}
