/*
 * Checks that opening and closing editors does not disturb a processor that is running. A helper
 * thread calls processBlock continuously while editors are opened, painted and closed a hundred
 * times; afterwards the audio is still flowing, its output stays finite and the meter values are
 * still published. Closed editors must no longer mark the preset as modified. Decoded film-strip
 * images must stay in the image cache while any window is open and for a grace period after the
 * last window closes.
 */
#include "EditorTestHelpers.h"
#include "ProcessorTestHelpers.h"

#include "editor/EditorImages.h"

#include "BinaryData.h"

#include <atomic>
#include <thread>

namespace
{
/** Runs processBlock on its own thread, as a host's audio thread does, until stopped. */
struct AudioThread
{
    // Prepares the processor before the thread starts, so the first processBlock call sees the set
    // rate and block size.
    explicit AudioThread (DazazizidAudioProcessor& processorToUse) : processor (processorToUse)
    {
        processor.setRateAndBufferSizeDetails (48000.0, 256);
        processor.prepareToPlay (48000.0, 256);
        thread = std::thread ([this] { run(); });
    }

    // Joins the thread before the members go; a std::thread that is still joinable when destroyed
    // calls std::terminate.
    ~AudioThread() { stop(); }

    void stop()
    {
        // Clearing the flag lets run finish its current block and leave the loop. A second call
        // does nothing, because the thread is no longer joinable after the join.
        running = false;

        if (thread.joinable())
            thread.join();
    }

    void run()
    {
        const auto signal = makeTestSignal (2, 256, 48000.0);
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;

        while (running)
        {
            // processBlock works in place, so each block starts from a fresh copy of the same
            // signal.
            buffer.makeCopyOf (signal, true);
            processor.processBlock (buffer, midi);
            // Latches: once any block contains a non-finite sample, the flag stays false.
            finite = finite && allFinite (buffer);
            ++blocks;
        }
    }

    DazazizidAudioProcessor& processor;
    // These fields are atomics because the test thread reads what the audio thread writes.
    std::atomic<bool> running { true };
    std::atomic<bool> finite { true };
    std::atomic<int> blocks { 0 };
    std::thread thread;
};
} // namespace

TEST_F (EditorTest, OpeningAndClosingAHundredTimesWhileAudioRunsDisturbsNothing)
{
    AudioThread audio (processor);

    for (int i = 0; i < 100; ++i)
    {
        ScopedEditor editor (processor);
        editor->setSize (1000, 386);

        // Every tenth editor is also painted into a snapshot, so paint code runs while audio is
        // processing.
        if (i % 10 == 0)
        {
            EXPECT_TRUE (editor->createComponentSnapshot (editor->getLocalBounds()).isValid());
        }

        pumpMessages (2);
    }

    const auto blocksBefore = audio.blocks.load();
    ScopedEditor last (processor);
    // Waits for more than ten new blocks with the last editor open.
    ASSERT_TRUE (pumpUntil ([&] { return audio.blocks.load() > blocksBefore + 10; })) << "the audio keeps running";
    // Elements 5 and 7 are the ones the output meter draws, as the paint tests show.
    EXPECT_GT (processor.meterValues[5].load(), 0.0f) << "and keeps publishing its levels";
    EXPECT_GT (processor.meterValues[7].load(), 0.0f);

    // Stopping first means every block has been checked for finiteness before the flag is read.
    audio.stop();
    EXPECT_TRUE (audio.finite.load());
    EXPECT_TRUE (last->powerFlag) << "a new editor starts from fresh flags";
}

TEST_F (EditorTest, AfterClosingParameterChangesNoLongerMarkThePreset)
{
    {
        ScopedEditor editor (processor);
        setParameter (ParameterIds::crush, 0.3f);
        ASSERT_TRUE (pumpUntil ([&] { return editor->presetBox.getText() == "Default*"; }));
    }

    // The flag is cleared by hand after the close, so only a change handled after closing could
    // set it again.
    processor.apvts->state.setProperty ("Preset_Has_Been_Modified", false, nullptr);
    setParameter (ParameterIds::crush, 0.6f);
    pumpMessages (700); // the parameter state writes its values into the tree from a timer

    // Confirms that the change reached the tree, so the false flag cannot come from a change that
    // never arrived.
    EXPECT_FLOAT_EQ (static_cast<float> (processor.apvts->state.getChildWithProperty ("id", ParameterIds::crush).getProperty ("value")),
                     processor.apvts->getParameterRange (ParameterIds::crush).convertFrom0to1 (0.6f))
        << "the value did reach the tree";
    EXPECT_FALSE (static_cast<bool> (processor.apvts->state.getProperty ("Preset_Has_Been_Modified")));
}

TEST_F (EditorTest, DecodedStripsOutliveTheLastWindowForTheGracePeriodOnly)
{
    // Returns the cached decode while the cache holds one, and otherwise a new decode from the
    // binary data.
    const auto strip = [] { return juce::ImageCache::getFromMemory (BinaryData::Vorsk_knob_2_png, BinaryData::Vorsk_knob_2_pngSize); };
    const juce::Colour marker (0xff123456);
    // Only the decode marked below has the marker colour at its first pixel.
    const auto isFirstDecode = [&] { return strip().getPixelAt (0, 0) == marker; };

    constexpr int gracePeriod = 500;
    // The grace period is shortened for this test and restored when the setter goes out of scope.
    const juce::ScopedValueSetter<int> shortGracePeriod (EditorImages::gracePeriodMilliseconds, gracePeriod);

    // One open and close creates the editor's decode and starts the grace period.
    ScopedEditor (processor).close();
    strip().setPixelAt (0, 0, marker);       // marks this very decode
    juce::ImageCache::releaseUnusedImages(); // as the image cache's own timeout would
    ASSERT_TRUE (isFirstDecode());

    {
        ScopedEditor reopened (processor);
        EXPECT_EQ (reopened->customLookAndFeel10.filmStrip.getPixelAt (0, 0), marker)
            << "a window opened within the grace period reuses the first decode";

        // Opening and closing an editor for a second processor, then waiting twice the grace
        // period, must not release an image that an open window still uses.
        DazazizidAudioProcessor anotherInstance;
        ScopedEditor (anotherInstance).close();
        pumpMessages (2 * gracePeriod);
        EXPECT_TRUE (isFirstDecode()) << "kept for as long as any window is open";
    }

    pumpMessages (gracePeriod / 10);
    EXPECT_TRUE (isFirstDecode()) << "kept within the grace period";

    // Allows up to twenty grace periods for the release to happen.
    EXPECT_TRUE (pumpUntil ([&] { return ! isFirstDecode(); }, 20 * gracePeriod))
        << "given back after the grace period, then decoded afresh";
}
