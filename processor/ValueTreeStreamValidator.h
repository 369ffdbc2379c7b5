#pragma once

#include <cstddef>
#include <cstdint>

/** Checks, without allocating, that bytes hold one complete tree in JUCE's binary value-tree
    format. JUCE's reader trusts the counts it reads, so damaged data can make it allocate
    gigabytes, loop for minutes or recurse until the stack runs out; data that passes here
    cannot. */
class ValueTreeStreamValidator
{
public:
    static bool isComplete (const void* data, std::size_t size);

private:
    ValueTreeStreamValidator (const std::uint8_t* data, std::size_t size) : bytes (data), end (size) {}

    bool readTree (int depth);
    bool readVar (int depth);
    bool readString (bool& isEmpty);
    bool readCompressedInt (int& value);
    bool skip (std::size_t numBytes);
    std::size_t remaining() const { return end - position; }

    const std::uint8_t* bytes;
    std::size_t end;
    std::size_t position = 0;
};
