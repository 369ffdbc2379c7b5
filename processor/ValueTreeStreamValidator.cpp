/*
 * Walks the bytes of one serialised value tree the way JUCE's reader would, but it only moves a
 * read position forward and checks each count and length against the bytes still left, so it never
 * allocates. isComplete wraps the buffer and starts readTree at depth 0. readTree reads a type
 * name, the property names and vars, then recurses into each child. readVar dispatches on a marker
 * byte and recurses into arrays. All readers share the one position field and return false rather
 * than read past end, so the first failure unwinds the whole walk.
 */
#include "processor/ValueTreeStreamValidator.h"

#include <cstring>

namespace
{
// Far deeper than any state we write, shallow enough for JUCE's recursive reader.
constexpr int maximumDepth = 64;

// Type byte that opens each var payload; readVar requires fixed payload sizes for the numeric and
// boolean kinds.
enum VarMarker : std::uint8_t
{
    varInt = 1,
    varBoolTrue = 2,
    varBoolFalse = 3,
    varDouble = 4,
    varString = 5,
    varInt64 = 6,
    varArray = 7,
    varBinary = 8,
    varUndefined = 9
};
} // namespace

bool ValueTreeStreamValidator::isComplete (const void* data, std::size_t size)
{
    if (data == nullptr || size == 0)
        return false;

    ValueTreeStreamValidator validator (static_cast<const std::uint8_t*> (data), size);
    // Only one tree is read; any bytes after it are not examined.
    return validator.readTree (0);
}

bool ValueTreeStreamValidator::readTree (int depth)
{
    // Depth grows with child trees and with nested array vars, so a deeply nested stream fails
    // here while the recursion is still shallow.
    if (depth > maximumDepth)
        return false;

    bool emptyType = true;

    if (! readString (emptyType) || emptyType)
        return false;

    int numProperties = 0;

    // Every entry takes at least one byte, so a count beyond the remaining bytes is a lie.
    if (! readCompressedInt (numProperties) || numProperties < 0 || static_cast<std::size_t> (numProperties) > remaining())
        return false;

    for (int i = 0; i < numProperties; ++i)
    {
        bool emptyName = true;

        if (! readString (emptyName) || emptyName || ! readVar (depth + 1))
            return false;
    }

    int numChildren = 0;

    if (! readCompressedInt (numChildren) || numChildren < 0 || static_cast<std::size_t> (numChildren) > remaining())
        return false;

    for (int i = 0; i < numChildren; ++i)
        if (! readTree (depth + 1))
            return false;

    return true;
}

bool ValueTreeStreamValidator::readVar (int depth)
{
    if (depth > maximumDepth)
        return false;

    int numBytes = 0;

    if (! readCompressedInt (numBytes) || numBytes < 0 || static_cast<std::size_t> (numBytes) > remaining())
        return false;

    if (numBytes == 0)
        return true;

    // numBytes is at least 1 here and no larger than remaining(), so the marker byte lies inside
    // the buffer.
    const auto marker = bytes[position++];
    const auto payload = static_cast<std::size_t> (numBytes - 1);

    switch (marker)
    {
        // Fixed-size kinds must carry exactly their size: 4 bytes for int, 8 for int64 and double,
        // none for the booleans and undefined.
        case varInt:       return payload == 4 && skip (payload);
        case varInt64:     return payload == 8 && skip (payload);
        case varDouble:    return payload == 8 && skip (payload);
        case varBoolTrue:
        case varBoolFalse:
        case varUndefined: return payload == 0;

        case varArray:
        {
            // The declared size must be used up exactly: numBytes 5 holds the marker, a two-byte
            // count of 2 and two empty vars of one zero byte each, ending right at arrayEnd.
            const auto arrayEnd = position + payload;
            int numElements = 0;

            if (! readCompressedInt (numElements) || numElements < 0 || static_cast<std::size_t> (numElements) > remaining())
                return false;

            for (int i = 0; i < numElements; ++i)
                if (! readVar (depth + 1))
                    return false;

            return position == arrayEnd;
        }

        case varString:
        case varBinary:
        default:
            // Strings, binary blobs and unknown markers are not parsed; their payload only has to
            // fit in what is left.
            return skip (payload);
    }
}

bool ValueTreeStreamValidator::readString (bool& isEmpty)
{
    const auto* start = bytes + position;
    // The search is bounded by remaining(), so a missing terminator, including an empty remainder,
    // fails instead of running past the end.
    const auto* terminator = static_cast<const std::uint8_t*> (std::memchr (start, 0, remaining()));

    if (terminator == nullptr)
        return false;

    isEmpty = (terminator == start);
    position += static_cast<std::size_t> (terminator - start) + 1;
    return true;
}

bool ValueTreeStreamValidator::readCompressedInt (int& value)
{
    if (remaining() < 1)
        return false;

    const auto sizeByte = bytes[position++];
    // The low seven bits give how many little-endian magnitude bytes follow and the top bit marks
    // a negative value: 0x82 0x2c 0x01 reads 300 and yields -300, and 0x00 alone yields 0.
    const auto numBytes = static_cast<std::size_t> (sizeByte & 0x7f);

    if (numBytes > 4 || numBytes > remaining())
        return false;

    std::uint32_t magnitude = 0;

    for (std::size_t i = 0; i < numBytes; ++i)
        magnitude |= static_cast<std::uint32_t> (bytes[position + i]) << (8 * i);

    position += numBytes;

    // Magnitudes above INT_MAX are rejected so the cast and the negation stay within int.
    if (magnitude > 0x7fffffffu)
        return false;

    value = (sizeByte & 0x80) != 0 ? -static_cast<int> (magnitude) : static_cast<int> (magnitude);
    return true;
}

bool ValueTreeStreamValidator::skip (std::size_t numBytes)
{
    if (numBytes > remaining())
        return false;

    position += numBytes;
    return true;
}
