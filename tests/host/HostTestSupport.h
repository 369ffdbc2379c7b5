#pragma once

#include "PluginLoader.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

/** What the host-level tests, on Linux and under Wine, do alike: load the built bundle, run a
    tool as a process and read back the audio it wrote. */

/** The bundle this build made, loaded as a DAW loads it; a failure is reported to the test. */
inline PluginLoader::Loaded loadBuiltPlugin (double sampleRate, int blockSize)
{
    PluginLoader::Loaded loaded;
    const auto result = PluginLoader::load (juce::File (VORSK2_BUILT_PLUGIN_PATH), sampleRate, blockSize, loaded);
    EXPECT_TRUE (result.wasOk()) << result.getErrorMessage();
    return loaded;
}

struct ToolRun
{
    int exitCode = -1;
    juce::String text;
};

/** Runs a command; the text is its stderr, plus its stdout when asked for. */
inline ToolRun runProcess (const juce::StringArray& command, bool withStdout, int timeoutSeconds = 120)
{
    juce::ChildProcess process;
    const auto streams = juce::ChildProcess::wantStdErr | (withStdout ? juce::ChildProcess::wantStdOut : 0);

    if (! process.start (command, streams))
        return { -1, "could not start " + command.joinIntoString (" ") };

    ToolRun run;
    run.text = process.readAllProcessOutput();

    if (! process.waitForProcessToFinish (timeoutSeconds * 1000))
        return { -1, "timed out: " + command.joinIntoString (" ") };

    // Under Wine a child's last output can reach the pipe after the child is seen to have ended,
    // when JUCE has stopped reading: what arrived since is read once the child is gone.
    run.text += process.readAllProcessOutput();

    run.exitCode = (int) process.getExitCode();
    return run;
}

struct Audio
{
    juce::AudioBuffer<float> samples;
    double sampleRate = 0.0;
    unsigned int bitsPerSample = 0;
    bool usesFloat = false;
    juce::String formatName;
};

/** The file's audio and format; no samples when it cannot be read. */
inline Audio readAudio (const juce::File& file)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    Audio audio;

    if (reader == nullptr)
        return audio;

    audio.sampleRate = reader->sampleRate;
    audio.bitsPerSample = reader->bitsPerSample;
    audio.usesFloat = reader->usesFloatingPointData;
    audio.formatName = reader->getFormatName();
    audio.samples.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&audio.samples, 0, (int) reader->lengthInSamples, 0, true, true);
    return audio;
}
