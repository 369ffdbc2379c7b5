/*
 * Captures the plug-in editor from an X display into a PNG. main opens the display before JUCE's
 * GUI starts and points the editor's settings at a temporary folder. It then feeds the processor a
 * second of audio, shows the editor at its design size, runs the message loop, grabs the window
 * and writes the file. The exit status is 0 only when the PNG was written.
 */
#include "ScreenGrabber.h"

#include "editor/DazazizidAudioProcessorEditor.h"
#include "processor/DazazizidAudioProcessor.h"

#include <iostream>

namespace
{
/** A second of steady program material, so the output meter shows a level as it does in use. */
void playSomeAudio (DazazizidAudioProcessor& processor)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    // The rate and block size are set before prepareToPlay, which gets the same values.
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    // A fixed seed makes the noise identical on every run.
    juce::Random random (7);

    // Block starts run from 0 to 47616 in steps of 512, which is 94 blocks or 48128 samples, just
    // over a second.
    for (int start = 0; start < static_cast<int> (sampleRate); start += blockSize)
    {
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < blockSize; ++i)
            {
                const auto t = (start + i) / sampleRate;
                // This plays 55 Hz on the left and 58 Hz on the right at 0.35, plus noise within
                // ±0.04.
                const auto bass = std::sin (juce::MathConstants<double>::twoPi * (55.0 + 3.0 * channel) * t);
                block.setSample (channel, i, static_cast<float> (0.35 * bass + 0.08 * (random.nextFloat() - 0.5f)));
            }

        processor.processBlock (block, midi);
    }
}
} // namespace

int main (int argc, char** argv)
{
    const auto output = juce::File::getCurrentWorkingDirectory().getChildFile (argc > 1 ? argv[1] : "docs/editor.png");

    // The grabber is made before the GUI initialiser so the X atoms exist when JUCE starts, and
    // its connection stays open until main returns.
    const ScreenGrabber screen;

    if (! screen.isConnected())
    {
        std::cerr << "No X display: run this under xvfb-run (scripts/make-screenshot.sh does).\n";
        return 1;
    }

    const juce::ScopedJuceInitialiser_GUI gui;

    // The picture must not leave a window size behind in the machine's shared settings.
    const auto settingsFolder = juce::File::createTempFile ("vorsk2-screenshot");
    DazazizidAudioProcessorEditor::settingsOptions = [settingsFolder]
    {
        auto options = DazazizidAudioProcessorEditor::defaultSettingsOptions();
        options.folderName = settingsFolder.getFullPathName();
        return options;
    };

    // The inner scope destroys the editor and processor before the settings folder is deleted and
    // before the GUI shuts down.
    int result = 1;
    {
        DazazizidAudioProcessor processor;
        playSomeAudio (processor);

        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
        editor->setSize (DazazizidAudioProcessorEditor::designWidth, DazazizidAudioProcessorEditor::designHeight);
        editor->setTopLeftPosition (0, 0);
        editor->addToDesktop (0);
        editor->setVisible (true);
        // Running the loop for 1.5 s gives the window time to map and paint before it is read.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1500);

        auto* peer = editor->getPeer();
        const auto picture = screen.grabWindow (peer != nullptr ? peer->getNativeHandle() : nullptr);

        if (picture.isNull())
        {
            std::cerr << "Could not read the editor's window from the display.\n";
        }
        else
        {
            output.getParentDirectory().createDirectory();
            // FileOutputStream appends to an existing file, so any old picture is deleted first.
            output.deleteFile();
            juce::FileOutputStream stream (output);

            if (stream.openedOk() && juce::PNGImageFormat().writeImageToStream (picture, stream))
            {
                std::cout << "Wrote " << output.getFullPathName() << " (" << picture.getWidth() << " x " << picture.getHeight() << ")\n";
                result = 0;
            }
            else
            {
                std::cerr << "Could not write " << output.getFullPathName() << "\n";
            }
        }

        // The processor is told before the editor it created is destroyed.
        processor.editorBeingDeleted (editor.get());
        editor.reset();
    }

    settingsFolder.deleteRecursively();
    return result;
}
