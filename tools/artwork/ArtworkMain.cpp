/*
 * Command-line entry point that loads the typeface from the resources folder, generates every
 * artwork image and writes them back into that same folder, then renders and writes a review
 * sheet. The exit code is 0 only when the image set and the sheet were both written.
 */
#include "ArtworkSet.h"
#include "ContactSheetRenderer.h"
#include "PngFileWriter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

// Usage: Vorsk2Artwork <resources folder> <contact sheet file>
// The typeface is read from "Techovier Bold.otf" in the resources folder.
int main (int argc, char* argv[])
{
    if (argc < 3)
    {
        std::cerr << "usage: Vorsk2Artwork <resources folder> <contact sheet png>\n";
        return 2;
    }

    // The initialiser is kept alive for the whole run, so all font and image work happens inside
    // an initialised JUCE environment.
    const juce::ScopedJuceInitialiser_GUI guiLibrary;
    // getChildFile resolves a relative argument against the working directory and keeps an
    // absolute one as given.
    const juce::File resources (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    const juce::File sheetFile (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]));

    juce::MemoryBlock fontData;

    // A missing file and a file shorter than four bytes both end the run with exit code 1 before
    // any font parsing.
    if (! resources.getChildFile ("Techovier Bold.otf").loadFileAsData (fontData) || fontData.getSize() < 4)
    {
        std::cerr << "cannot read the typeface from " << resources.getFullPathName() << "\n";
        return 1;
    }

    const auto typeface = juce::Typeface::createSystemTypefaceFor (fontData.getData(), fontData.getSize());

    if (typeface == nullptr)
    {
        std::cerr << "the typeface could not be loaded\n";
        return 1;
    }

    const auto start = juce::Time::getMillisecondCounterHiRes();
    const auto set = ArtworkSet::generate (typeface, true);
    // A failed image write does not stop the sheet from being rendered; it only turns the exit
    // code to 1.
    bool ok = set.writeTo (resources, true);

    const auto sheet = ContactSheetRenderer::render (set, typeface);
    const bool sheetWritten = PngFileWriter::write (sheet, sheetFile, PngFileWriter::Format::opaqueRgb);
    std::cout << (sheetWritten ? "wrote " : "FAILED ") << sheetFile.getFullPathName() << "\n";
    ok = ok && sheetWritten;

    std::cout << "done in " << juce::roundToInt ((juce::Time::getMillisecondCounterHiRes() - start) / 1000.0) << " s\n";
    return ok ? 0 : 1;
}
