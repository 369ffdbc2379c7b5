/*
 * Keeps the editor's pictures decoded from one editor opening to the next. prepare() counts an
 * opening and cancels any pending release. When nothing is kept, it decodes the small pictures on
 * the calling thread and the film strips on that thread plus up to one worker per spare core, then
 * holds every image in the images array. release() counts a closing and, at zero, starts the timer
 * whose callback calls forget(). Holding the images keeps them in the image cache; forget() lets
 * go of them and asks the cache to drop unused entries.
 */
#include "editor/EditorImages.h"

#include "BinaryData.h"

#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

JUCE_IMPLEMENT_SINGLETON (EditorImages)

EditorImages::~EditorImages()
{
    clearSingletonInstance();
}

void EditorImages::prepare()
{
    auto* instance = getInstance();
    // Counting and stopping the timer come before the early return, so a window reopened within
    // the grace period cancels the pending release.
    ++instance->openEditors;
    instance->stopTimer();

    auto& kept = instance->images;

    // The array is filled only at the very end and emptied only by forget(), so a non-empty array
    // means every picture is already decoded.
    if (! kept.isEmpty())
        return;

    struct Resource
    {
        const char* data;
        int size;
    };

    const Resource smallPictures[] {
        { BinaryData::Vorsk_II_BG_png, BinaryData::Vorsk_II_BG_pngSize },
        { BinaryData::Meter_Left_png, BinaryData::Meter_Left_pngSize },
        { BinaryData::Meter_Right_png, BinaryData::Meter_Right_pngSize },
        { BinaryData::Vorsk_on_off_png, BinaryData::Vorsk_on_off_pngSize },
        { BinaryData::Logo_on_off_png, BinaryData::Logo_on_off_pngSize },
        { BinaryData::H1_H2_png, BinaryData::H1_H2_pngSize },
        { BinaryData::Power_on_off_png, BinaryData::Power_on_off_pngSize },
        { BinaryData::btn_save_png, BinaryData::btn_save_pngSize },
        { BinaryData::btn_delete_png, BinaryData::btn_delete_pngSize },
        { BinaryData::btn_left_png, BinaryData::btn_left_pngSize },
        { BinaryData::btn_right_png, BinaryData::btn_right_pngSize },
    };

    // Largest first, so the longest decodes start at once.
    const Resource filmStrips[] {
        { BinaryData::Vorsk_knob_1_png, BinaryData::Vorsk_knob_1_pngSize },
        { BinaryData::Vorsk_knob_2_png, BinaryData::Vorsk_knob_2_pngSize },
        { BinaryData::Sides_knob_pink_png, BinaryData::Sides_knob_pink_pngSize },
        { BinaryData::Sides_knob_png, BinaryData::Sides_knob_pngSize },
        { BinaryData::Slider_png, BinaryData::Slider_pngSize },
        { BinaryData::Tiny_knob_png, BinaryData::Tiny_knob_pngSize },
    };

    // The small pictures go first on this thread, which also sets the image cache up (its
    // instance and its timer) before other threads use it.
    std::vector<juce::Image> decoded;

    for (const auto& picture : smallPictures)
        decoded.push_back (juce::ImageCache::getFromMemory (picture.data, picture.size));

    constexpr auto numStrips = std::size (filmStrips);
    std::vector<juce::Image> strips (numStrips);
    std::atomic<size_t> next { 0 };

    // Each caller claims indices from the shared atomic counter until it passes the last strip.
    // For example, with 6 strips and 4 cores, three workers and this thread take indices 0, 1, 2,
    // 3 in some order, and the first to finish takes 4; each strip is decoded exactly once.
    const auto decodeRemaining = [&]
    {
        for (auto i = next++; i < numStrips; i = next++)
            strips[i] = juce::ImageCache::getFromMemory (filmStrips[i].data, filmStrips[i].size);
    };

    // hardware_concurrency() may report 0, so at least one core is assumed.
    const auto cores = static_cast<size_t> (juce::jmax (1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> workers;

    // Should no thread be available, this thread decodes whatever is left.
    try
    {
        // Starts min(cores, 6) - 1 workers, because this thread decodes too; with one core none is
        // started.
        for (size_t i = 1; i < juce::jmin (cores, numStrips); ++i)
            workers.emplace_back (decodeRemaining);
    }
    catch (const std::system_error&) {}

    decodeRemaining();

    // The lambda captures next and strips by reference, so every worker must finish before they go
    // out of scope.
    for (auto& worker : workers)
        worker.join();

    // The strips follow the small pictures in the kept array.
    decoded.insert (decoded.end(), strips.begin(), strips.end());

    for (auto& image : decoded)
        kept.add (image);
}

void EditorImages::release()
{
    if (auto* instance = getInstanceWithoutCreating())
    {
        // Clamped at zero so a surplus release() cannot drive the count negative.
        instance->openEditors = juce::jmax (0, instance->openEditors - 1);

        if (instance->openEditors == 0)
            instance->startTimer (juce::jmax (1, gracePeriodMilliseconds));
    }
}

void EditorImages::forget()
{
    if (auto* instance = getInstanceWithoutCreating())
    {
        instance->stopTimer();
        instance->images.clear();
    }

    // Drops cached images that nothing else references, including the ones just let go.
    juce::ImageCache::releaseUnusedImages();
}

void EditorImages::timerCallback()
{
    // An editor opening in the meantime stops the timer, so none is open now.
    forget();
}
