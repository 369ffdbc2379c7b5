// Counts heap allocations made by the calling thread while a counter is armed, by interposing
// the C allocator (JUCE's buffers use malloc directly, operator new goes through it too).
// Sanitizer builds bring their own allocator, so the check is left to the normal build.
#if ! defined(VORSK2_SANITIZED) && ! defined(__SANITIZE_ADDRESS__) && ! defined(__SANITIZE_THREAD__)

#include "ProcessorTestHelpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>

// glibc's own allocator entry points, which the replacements below call so that counting wraps the
// real allocation instead of recursing into malloc.
extern "C"
{
void* __libc_malloc (std::size_t);
void* __libc_calloc (std::size_t, std::size_t);
void* __libc_realloc (void*, std::size_t);
}

namespace
{
// Thread-local, so only allocations on the thread that armed the counter are counted, not those of
// other threads.
thread_local bool countingAllocations = false;
thread_local long allocationCount = 0;

// Resets the tally and arms counting on construction and disarms on destruction; count() can be
// read at any point in between.
struct ScopedAllocationCounter
{
    ScopedAllocationCounter() { allocationCount = 0; countingAllocations = true; }
    ~ScopedAllocationCounter() { countingAllocations = false; }
    long count() const { return allocationCount; }
};

void noteAllocation()
{
    if (countingAllocations)
        ++allocationCount;
}
} // namespace

extern "C"
{
// Defining malloc, calloc and realloc in the test binary replaces the C library's versions, so
// allocations made while the counter is armed pass through noteAllocation.
void* malloc (std::size_t size)
{
    noteAllocation();
    return __libc_malloc (size);
}

void* calloc (std::size_t count, std::size_t size)
{
    noteAllocation();
    return __libc_calloc (count, size);
}

void* realloc (void* pointer, std::size_t size)
{
    noteAllocation();
    return __libc_realloc (pointer, size);
}
}

TEST (RealTimeSafety, SteadyStateBlocksNeverTouchTheHeap)
{
    // os is the value written to the oversampling parameter, and blocks are the block sizes passed
    // to host.process.
    struct Case { int channels; int os; std::vector<int> blocks; };
    const Case cases[] {
        { 2, 0, { 512 } }, { 2, 1, { 512, 100, 37 } }, { 2, 3, { 512, 1 } },
        { 1, 2, { 512, 255 } }, { 2, 2, { 1500 } } // longer than prepared: sliced, not reallocated
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.channels << " channels, os " << c.os);
        ProcessorHarness host (c.channels);
        host.set (ParameterIds::oversampling, static_cast<float> (c.os));
        host.set (ParameterIds::heat, 1.6f);
        host.set (ParameterIds::thump, 2.0f);
        host.set (ParameterIds::airz, 2.0f);
        host.set (ParameterIds::h1h2, 1.0f);
        host.prepare (48000.0, 512);

        auto warmUp = makeTestSignal (c.channels, 4096, 48000.0);
        // The warm-up runs before the counter is armed, so allocations made on first use are not
        // counted.
        host.process (warmUp, { 512 });

        auto audio = makeTestSignal (c.channels, 48000, 48000.0);
        auto* crush = host.processor.apvts->getParameter (ParameterIds::crush);
        long allocations = 0;
        {
            ScopedAllocationCounter counter;
            host.process (audio, c.blocks);
            // A parameter change between the two runs checks that reacting to it stays off the
            // heap as well.
            crush->setValueNotifyingHost (0.75f);
            host.process (audio, c.blocks);
            allocations = counter.count();
        }

        EXPECT_EQ (allocations, 0);
        EXPECT_TRUE (allFinite (audio));
    }
}

TEST (RealTimeSafety, SwitchedOffAndBypassedBlocksNeverTouchTheHeap)
{
    for (const auto os : { 1, 3 })
    {
        SCOPED_TRACE (testing::Message() << "os " << os);
        ProcessorHarness host;
        host.set (ParameterIds::oversampling, static_cast<float> (os));
        host.prepare (48000.0, 512);

        auto audio = makeTestSignal (2, 8192, 48000.0);
        host.process (audio, { 512 });
        auto* power = host.processor.apvts->getParameter (ParameterIds::mainPower);
        const std::vector<int> blocks { 512, 1500 }, bypassedBlocks { 1500 };
        long allocations = 0;
        {
            ScopedAllocationCounter counter;
            power->setValueNotifyingHost (1.0f);
            host.process (audio, blocks);
            // The trailing true sends this 1500-sample block through a different processing path;
            // it must not allocate either.
            host.process (audio, bypassedBlocks, true);

            allocations = counter.count();
        }

        EXPECT_EQ (allocations, 0);
    }
}

TEST (RealTimeSafety, CounterSeesAllocations)
{
    ScopedAllocationCounter counter;
    juce::AudioBuffer<float> buffer (2, 1000);
    std::vector<int> numbers (100);
    // AudioBuffer and vector each allocate at least once, so a count below 2 means the replacement
    // allocator is not being reached and the zero counts in the other tests would prove nothing.
    EXPECT_GE (counter.count(), 2);
}

#endif
