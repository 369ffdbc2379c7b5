/*
 * Builds a vertical strip of equal frames by calling a painter for each index, optionally on one
 * thread per hardware core, and cuts single frames back out of a strip.
 */
#include "FilmStrip.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

juce::Image FilmStrip::render (int width, int frameHeight, int frameCount,
                               const FramePainter& paintFrame, bool parallel)
{
    juce::Image strip (juce::Image::ARGB, width, frameHeight * frameCount, true);
    std::atomic<int> next { 0 };
    std::mutex copyLock;

    const auto worker = [&]
    {
        // The shared atomic counter hands out each index exactly once, so no two threads paint the
        // same frame.
        for (int index = next++; index < frameCount; index = next++)
        {
            // Each frame is painted into its own image, so painters never draw into the shared
            // strip at the same time.
            juce::Image frameImage (juce::Image::ARGB, width, frameHeight, true);
            paintFrame (frameImage, index);

            // Only the copy into the strip happens under the lock, one frame at a time.
            const std::lock_guard<std::mutex> lock (copyLock);
            const juce::Image::BitmapData src (frameImage, juce::Image::BitmapData::readOnly);
            const juce::Image::BitmapData dst (strip, 0, index * frameHeight, width, frameHeight,
                                               juce::Image::BitmapData::writeOnly);

            for (int y = 0; y < frameHeight; ++y)
                std::memcpy (dst.getLinePointer (y), src.getLinePointer (y), (size_t) (width * src.pixelStride));
        }
    };

    if (! parallel)
    {
        worker();
        return strip;
    }

    std::vector<std::thread> threads;
    // hardware_concurrency can report 0, so at least one thread is started.
    const auto count = juce::jmax (1u, std::thread::hardware_concurrency());

    for (unsigned i = 0; i < count; ++i)
        threads.emplace_back (worker);

    for (auto& t : threads)
        t.join();

    return strip;
}

juce::Image FilmStrip::frame (const juce::Image& strip, int frameHeight, int index)
{
    // The clipped image refers to the strip's pixels rather than copying them.
    return strip.getClippedImage ({ 0, index * frameHeight, strip.getWidth(), frameHeight });
}
