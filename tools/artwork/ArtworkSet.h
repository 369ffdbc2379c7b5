#pragma once

#include "PngFileWriter.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

// Every image the plug-in embeds, under the file names it is built from.
class ArtworkSet
{
public:
    struct Entry
    {
        juce::String fileName;
        juce::Image image;
        int frameCount;
        PngFileWriter::Format format;
    };

    static ArtworkSet generate (const juce::Typeface::Ptr& typeface, bool verbose);

    const Entry& get (const juce::String& fileName) const;
    const std::vector<Entry>& entries() const { return items; }

    bool writeTo (const juce::File& directory, bool verbose) const;

private:
    std::vector<Entry> items;
};
