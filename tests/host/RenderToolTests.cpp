/*
 * Runs the render tool as a child process and checks what it leaves behind: the output files, its
 * exit code and its messages. Each fixture test gets a fresh temporary folder in SetUp, which
 * TearDown deletes. Tests write their inputs into that folder: sines, noise, a WAV cut short after
 * its header, a hand-built 64-bit float WAV, or preset bytes. They then build command lines with
 * paths in that folder and read the results back through readAudio. Three parameterised suites
 * share the fixture, covering sample formats, output formats chosen by extension, and bad inputs.
 * Each bad input must fail with one error line and leave the folder exactly as it was.
 */
#include "HostTestSupport.h"
#include "PresetBytes.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <utility>
#include <vector>

// The render tool run as a process, the way scripts and people use it.
namespace
{
#ifdef VORSK2_RENDER_TOOL_PATH
// Supplied by the build; when it is absent the null path makes SetUp skip every fixture test,
// including the parameterised ones.
constexpr const char* renderToolPath = VORSK2_RENDER_TOOL_PATH;
#else
constexpr const char* renderToolPath = nullptr;
#endif

/** Runs the tool; the text is its stderr, plus its stdout when asked for. */
ToolRun runTool (const juce::StringArray& arguments, bool withStdout = false)
{
    // The tool's path goes first as the program name and the caller's arguments follow unchanged;
    // the result carries exitCode and the captured text.
    juce::StringArray command { renderToolPath };
    command.addArray (arguments);
    return runProcess (command, withStdout);
}

// The channel count comes from the buffer, so mono and stereo buffers give mono and stereo files.
// A failed ASSERT here returns only from this helper, though the test is still marked failed.
void writeWav (const juce::File& file, const juce::AudioBuffer<float>& samples, double sampleRate, int bitsPerSample = 24)
{
    // The writer takes ownership of the released stream; the file is finished when the writer is
    // destroyed on leaving the function.
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (file.createOutputStream().release(), sampleRate,
                                                                          (unsigned int) samples.getNumChannels(), bitsPerSample, {}, 0));
    ASSERT_NE (writer, nullptr);
    writer->writeFromAudioSampleBuffer (samples, 0, samples.getNumSamples());
}

/** A few low sines with fixed phases: content whose delay through the oversampling filters is
    their low-frequency latency, so lining up can be judged to the sample. */
juce::AudioBuffer<float> lowSines (int numChannels, double sampleRate, int numSamples)
{
    // Each channel gets the same three tones, with peak amplitudes 0.2, 0.15 and 0.1, so a sample
    // never exceeds 0.45 and integer files never clip.
    juce::AudioBuffer<float> buffer (numChannels, numSamples);

    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < numSamples; ++i)
        {
            const auto t = i / sampleRate;
            // Only the 130 Hz tone's phase depends on the channel, so the channels differ. For
            // example, at i = 0 on channel 0 the value is 0.15·sin 1 + 0.1·sin 2 ≈ 0.126 + 0.091 =
            // 0.217.
            buffer.setSample (channel, i, (float) (0.2 * std::sin (juce::MathConstants<double>::twoPi * 55.0 * t)
                                                   + 0.15 * std::sin (juce::MathConstants<double>::twoPi * 130.0 * t + 1.0 + channel)
                                                   + 0.1 * std::sin (juce::MathConstants<double>::twoPi * 240.0 * t + 2.0)));
        }

    return buffer;
}

// A mono sine starting at phase zero, so its first sample is 0 and its RMS is amplitude / √2.
juce::AudioBuffer<float> sine (double sampleRate, int numSamples, double frequency, float amplitude)
{
    juce::AudioBuffer<float> buffer (1, numSamples);

    for (int i = 0; i < numSamples; ++i)
        buffer.setSample (0, i, amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * i / sampleRate));

    return buffer;
}

/** Quiet noise, mono, 16-bit. */
void writeNoiseWav (const juce::File& file, double sampleRate, double seconds)
{
    // The length is truncated to whole samples: 8000 Hz for 31 s gives 248000 samples.
    juce::AudioBuffer<float> noise (1, (int) (sampleRate * seconds));
    // The fixed seed makes the noise identical on every run; the values lie in [-0.05, 0.05).
    juce::Random random (1);

    for (int i = 0; i < noise.getNumSamples(); ++i)
        noise.setSample (0, i, 0.1f * (random.nextFloat() - 0.5f));

    writeWav (file, noise, sampleRate, 16);
}

/** A 16-bit mono WAV at 48 kHz whose header announces 2.05 s, cut short after numSamplesKept samples. */
void writeCutShortWav (const juce::File& file, int numSamplesKept)
{
    // 98400 samples at 48 kHz are the 2.05 s that the header announces.
    constexpr auto numSamples = 98400;
    writeWav (file, sine (48000.0, numSamples, 440.0, 0.5f), 48000.0, 16);

    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes));
    // At 16-bit mono each sample is 2 bytes, so whatever precedes the last numSamples·2 bytes is
    // taken as the header. The header is kept unchanged, so it still claims all 98400 samples.
    // Keeping 40800 samples leaves 0.85 s; keeping 0 leaves only the header.
    const auto headerSize = bytes.getSize() - numSamples * 2;
    bytes.setSize (headerSize + (size_t) numSamplesKept * 2);
    ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));
}

/** A valid mono WAV of 64-bit float samples, which JUCE's writers cannot make. */
void writeFloat64Wav (const juce::File& file, int numSamples)
{
    // Eight bytes per mono double sample. The RIFF size counts "WAVE" (4), the fmt chunk (8 + 18),
    // the fact chunk (8 + 4) and the data chunk header (8) before the data. For 4800 samples that
    // is 4 + 26 + 12 + 8 + 38400 = 38450.
    const auto dataSize = numSamples * 8;
    juce::MemoryOutputStream wav;
    wav.write ("RIFF", 4);
    wav.writeInt (4 + (8 + 18) + (8 + 4) + 8 + dataSize);
    wav.write ("WAVEfmt ", 8);
    // An 18-byte fmt body, so it includes the extension-size field written as zero below.
    wav.writeInt (18);
    wav.writeShort (3);       // IEEE float
    wav.writeShort (1);       // channels
    wav.writeInt (48000);     // sample rate
    wav.writeInt (48000 * 8); // bytes per second
    wav.writeShort (8);       // bytes per frame
    wav.writeShort (64);      // bits per sample
    wav.writeShort (0);       // no extension
    // The fact chunk holds the sample count, as non-PCM WAV formats carry.
    wav.write ("fact", 4);
    wav.writeInt (4);
    wav.writeInt (numSamples);
    wav.write ("data", 4);
    wav.writeInt (dataSize);

    // The samples are a slow sine of amplitude 0.25, written as little-endian doubles right after
    // the data header.
    for (int i = 0; i < numSamples; ++i)
        wav.writeDouble (0.25 * std::sin (0.05 * i));

    ASSERT_TRUE (file.replaceWithData (wav.getData(), wav.getDataSize()));
}

/** Every file and folder below a folder, with the sizes of the files. */
juce::StringArray listContents (const juce::File& folder)
{
    // Directories end in "/" and files carry their size, so a new, removed or resized file changes
    // the list. The case-sensitive sort keeps the comparison independent of the order the search
    // returns.
    juce::StringArray contents;

    for (const auto& file : folder.findChildFiles (juce::File::findFilesAndDirectories, true))
        contents.add (file.getFullPathName() + (file.isDirectory() ? "/" : " " + juce::String (file.getSize())));

    contents.sort (false);
    return contents;
}

bool allFinite (const juce::AudioBuffer<float>& buffer)
{
    // Returns false at the first NaN or infinity on any channel.
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (channel, i)))
                return false;

    return true;
}

/** The shift of output against input, within ±maximumLag samples, that matches them best. */
int bestLag (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output, int maximumLag)
{
    // Starting from -1e30, the first lag tried is always taken. A later lag replaces it only with
    // a strictly larger correlation, so ties keep the more negative lag.
    auto best = 0;
    auto bestCorrelation = -1.0e30;

    for (int lag = -maximumLag; lag <= maximumLag; ++lag)
    {
        double correlation = 0.0;

        // The sum runs over i from maximumLag to size − maximumLag, so i + lag stays inside the
        // output for every lag tried, provided the output is at least as long as the input. Only
        // channel 0 is compared. A positive result means the output trails the input.
        for (int i = maximumLag; i < input.getNumSamples() - maximumLag; ++i)
            correlation += (double) input.getSample (0, i) * (double) output.getSample (0, i + lag);

        if (correlation > bestCorrelation)
        {
            bestCorrelation = correlation;
            best = lag;
        }
    }

    return best;
}

struct RenderToolTest : ::testing::Test
{
    // GTEST_SKIP here stops the test body from running. createTempFile yields an unused name,
    // which is then made into a directory.
    void SetUp() override
    {
        if (renderToolPath == nullptr)
            GTEST_SKIP() << "the render tool is not part of this build";

        folder = juce::File::createTempFile ("vorsk2-render");
        ASSERT_TRUE (folder.createDirectory().wasOk());
    }

    // Removes the inputs, the outputs and any leftovers together.
    void TearDown() override { folder.deleteRecursively(); }

    // A full path inside the test folder, in the form the tool receives on its command line.
    juce::String path (const char* name) const { return folder.getChildFile (name).getFullPathName(); }

    juce::File folder;
};

// --------------------------------------------------------------------------------------------
TEST_F (RenderToolTest, DemoRenderWritesAFiniteAudibleStereoFile)
{
    // No input file is given. The stdout text is requested because the check for "Latency:" needs
    // it.
    const auto run = runTool ({ "--output", path ("demo.wav"), "--float" }, true);
    ASSERT_EQ (run.exitCode, 0) << run.text;
    EXPECT_TRUE (run.text.contains ("Latency:")) << run.text;

    const auto audio = readAudio (folder.getChildFile ("demo.wav"));
    ASSERT_EQ (audio.samples.getNumChannels(), 2);
    EXPECT_EQ (audio.sampleRate, 48000.0);
    EXPECT_TRUE (audio.usesFloat);
    EXPECT_GT (audio.samples.getNumSamples(), 2 * 48000) << "a few seconds";
    EXPECT_TRUE (allFinite (audio.samples));

    // Both channels must reach a peak above 0.01, so one silent channel fails the test.
    for (int channel = 0; channel < 2; ++channel)
        EXPECT_GT (audio.samples.getMagnitude (channel, 0, audio.samples.getNumSamples()), 0.01f) << "channel " << channel;
}

TEST_F (RenderToolTest, RendersThroughTheBundleFolderWhereverItIsInstalled)
{
    // As a user installs it: the whole bundle folder copied into a plug-in folder, and named.
    const auto installed = folder.getChildFile ("VST3").getChildFile ("Vorsk2.vst3");
    // The bundle is copied from the build's plug-in path, a value the build supplies. The tool
    // must then echo the copied location in parentheses, which shows it loaded from the copy.
    ASSERT_TRUE (juce::File (VORSK2_BUILT_PLUGIN_PATH).copyDirectoryTo (installed));

    const auto run = runTool ({ "--plugin", installed.getFullPathName(), "--output", path ("out.wav") }, true);
    ASSERT_EQ (run.exitCode, 0) << run.text;
    EXPECT_TRUE (run.text.contains ("(" + installed.getFullPathName() + ")")) << run.text;
    EXPECT_GT (readAudio (folder.getChildFile ("out.wav")).samples.getNumSamples(), 48000);
}

TEST_F (RenderToolTest, MonoFileRendersToAMonoFileOfTheSameLengthAndRate)
{
    // 66150 samples are 1.5 s at 44.1 kHz. The output must match this count exactly, along with
    // the channel count and rate. The input uses writeWav's default of 24 bits, and the output is
    // expected at 24 bits too.
    const auto numSamples = 66150;
    writeWav (folder.getChildFile ("mono.wav"), lowSines (1, 44100.0, numSamples), 44100.0);

    const auto run = runTool ({ "--input", path ("mono.wav"), "--output", path ("mono-out.wav"), "knob2=-6", "os=2x" }, true);
    ASSERT_EQ (run.exitCode, 0) << run.text;

    const auto audio = readAudio (folder.getChildFile ("mono-out.wav"));
    EXPECT_EQ (audio.samples.getNumChannels(), 1);
    EXPECT_EQ (audio.sampleRate, 44100.0);
    EXPECT_EQ (audio.bitsPerSample, 24u);
    EXPECT_EQ (audio.samples.getNumSamples(), numSamples);
    EXPECT_GT (audio.samples.getMagnitude (0, 0, numSamples), 0.01f);
}

TEST_F (RenderToolTest, OutputLinesUpWithTheInputAtEveryOversamplingFactor)
{
    // One second of stereo at 48 kHz, used both as the file written and as the reference for
    // bestLag.
    const auto input = lowSines (2, 48000.0, 48000);
    writeWav (folder.getChildFile ("sines.wav"), input, 48000.0);

    for (const auto* factor : { "2x", "4x", "8x" })
    {
        // Dry only, so the output is the input through the oversampling filters.
        const auto run = runTool ({ "--input", path ("sines.wav"), "--output", path ("sines-out.wav"), "--float", "knob1=0",
                                    juce::String ("os=") + factor },
                                  true);
        ASSERT_EQ (run.exitCode, 0) << run.text;

        // getIntValue reads the integer that follows "Latency:" once the text is trimmed.
        const auto latency = run.text.fromFirstOccurrenceOf ("Latency:", false, false).trim().getIntValue();
        // If the latency were 0 or 1, a lag of 0 or 1 could not tell a compensated render from an
        // uncompensated one.
        ASSERT_GT (latency, 1) << factor << ": too little latency for this check to tell anything";

        // The plug-in reports whole samples of a fractional delay, so up to one sample remains.
        const auto lag = bestLag (input, readAudio (folder.getChildFile ("sines-out.wav")).samples, 16);
        EXPECT_GE (lag, 0) << factor;
        EXPECT_LE (lag, 1) << factor << " (reported latency " << latency << ")";
    }
}

TEST_F (RenderToolTest, SteadyDryInputIsSteadyFromTheFirstSample)
{
    // Dry only, so nothing but the plug-in's gains and oversampling filters shapes the level.
    writeWav (folder.getChildFile ("sine.wav"), sine (48000.0, 24000, 1000.0, 0.25f), 48000.0);
    // 480 samples are 10 ms at 48 kHz, which is ten whole periods of 1 kHz, so every window has
    // the same RMS for a steady sine.
    const auto window = 480;

    for (const auto* factor : { "off", "4x" })
    {
        const auto run = runTool ({ "--input", path ("sine.wav"), "--output", path ("sine-out.wav"), "--float", "knob1=0", "knob2=-6",
                                    juce::String ("os=") + factor });
        ASSERT_EQ (run.exitCode, 0) << run.text;

        const auto output = readAudio (folder.getChildFile ("sine-out.wav")).samples;
        // The first window is compared with one a quarter second in; a fade-in or a filter
        // settling at the start would show as a gap above 0.1 dB.
        const auto first = output.getRMSLevel (0, 0, window);
        const auto later = output.getRMSLevel (0, 12000, window);

        EXPECT_NEAR (juce::Decibels::gainToDecibels (first), juce::Decibels::gainToDecibels (later), 0.1) << factor;
        // The expected RMS is 0.25 · 10^(−6/20) / √2 ≈ 0.1253 / 1.4142 ≈ 0.0886.
        EXPECT_NEAR (later, 0.25f * juce::Decibels::decibelsToGain (-6.0f) / std::sqrt (2.0f), 0.01f) << factor;
    }
}

TEST_F (RenderToolTest, PresetIsAppliedBeforePreparingAndSettingsOverrideIt)
{
    // Oversampling shows in the reported latency, which the plug-in works out when it prepares.
    const auto preset = presetBytes ({ { "os", 3.0 } });
    // The preset bytes are written as a file so the tool can load them with --preset.
    ASSERT_TRUE (folder.getChildFile ("8x.rcp").replaceWithData (preset.getData(), preset.getSize()));

    // Uses EXPECT rather than ASSERT, so the lambda can still return the latency it parsed; a
    // failed run yields whatever integer the text gives.
    auto reportedLatency = [&] (const juce::StringArray& settings)
    {
        juce::StringArray arguments { "--preset", path ("8x.rcp"), "--output", path ("out.wav") };
        arguments.addArray (settings);
        const auto run = runTool (arguments, true);
        EXPECT_EQ (run.exitCode, 0) << run.text;
        return run.text.fromFirstOccurrenceOf ("Latency:", false, false).trim().getIntValue();
    };

    // A nonzero latency from the preset alone shows the preset took effect before the plug-in
    // prepared.
    EXPECT_GT (reportedLatency ({}), 0);
    // A setting on the command line wins over the preset: with os=off the latency falls to zero.
    EXPECT_EQ (reportedLatency ({ "os=off" }), 0);
}

TEST_F (RenderToolTest, ProgressStaysOutOfAPipe)
{
    // Long enough to call for progress, which a pipe or a log file would receive as \r updates.
    writeNoiseWav (folder.getChildFile ("long.wav"), 8000.0, 31.0);

    // The stdout text is not requested, so the text is stderr alone, captured through a pipe
    // rather than a terminal.
    const auto run = runTool ({ "--input", path ("long.wav"), "--output", path ("out.wav") });
    ASSERT_EQ (run.exitCode, 0) << run.text;
    EXPECT_FALSE (run.text.contains ("Rendering")) << run.text;
    EXPECT_FALSE (run.text.containsChar ('\r'));
}

TEST_F (RenderToolTest, InterruptedRenderLeavesNoFileBehind)
{
    // POSIX signals through /bin/sh: the Windows build's run under Wine leaves this test out.
    writeNoiseWav (folder.getChildFile ("long.wav"), 48000.0, 60.0);
    // A snapshot of the folder before the run; after each signal the folder must match it again.
    const auto contentsBefore = listContents (folder);

    // The signal goes out once the tool has started writing (its unfinished output appears beside
    // the input), well before the oversampled render of a minute of audio can end.
    const auto script = "\"$1\" --input \"$2/long.wav\" --output \"$2/out.wav\" os=8x >/dev/null 2>&1 & pid=$!\n"
                        "tries=0\n"
                        "while [ \"$(ls \"$2\" | wc -l)\" -lt 2 ] && [ $tries -lt 400 ]; do sleep 0.05; tries=$((tries + 1)); done\n"
                        "sleep 0.3\n"
                        "kill -s \"$3\" $pid\n"
                        "wait $pid\n"
                        "echo \"exit status $?\"\n";

    // The signal's name goes to the shell's kill and its number sets the expected status: 128 + 2
    // = 130 for INT and 128 + 15 = 143 for TERM on POSIX.
    for (const auto& [name, number] : { std::pair { "INT", SIGINT }, std::pair { "TERM", SIGTERM } })
    {
        // After the script, "sh" becomes $0, the tool becomes $1, the folder $2 and the signal
        // name $3. The wait loop polls every 0.05 s up to 400 times, about 20 s, until the folder
        // holds two entries.
        const auto run = runProcess ({ "/bin/sh", "-c", script, "sh", renderToolPath, folder.getFullPathName(), name }, true);
        // Without this line the script never reached its last command, so the status below would
        // mean nothing.
        ASSERT_TRUE (run.text.contains ("exit status ")) << run.text;

        // The number is read from the "exit status" line that the script prints after wait.
        EXPECT_EQ (run.text.fromFirstOccurrenceOf ("exit status ", false, false).getIntValue(), 128 + number) << name << ": " << run.text;
        // The same listing as before means neither out.wav nor any partial file is left behind.
        EXPECT_EQ (listContents (folder), contentsBefore) << name;
    }
}

// --------------------------------------------------------------------------------------------
struct SampleFormatCase
{
    // Used both as the test's name and as its printed form, so it must be a valid identifier
    // without spaces.
    const char* description;
    int inputBits; // 32: float
    std::vector<const char*> arguments;
    // Whether out.wav is expected to hold float samples.
    bool writesFloat;
};

// gtest calls this to show the parameter in failure output, printing the description instead of
// the struct's bytes.
void PrintTo (const SampleFormatCase& sampleFormat, std::ostream* stream)
{
    *stream << sampleFormat.description;
}

// Gets the temporary folder from RenderToolTest and the case from GetParam.
struct RenderToolSampleFormatTest : RenderToolTest, ::testing::WithParamInterface<SampleFormatCase>
{
};

TEST_P (RenderToolSampleFormatTest, OversAreKeptInFloatOrReportedWhenClipped)
{
    const auto& sampleFormat = GetParam();

    // Dry only, 24 dB up: peaks of +18.0 dBFS.
    writeWav (folder.getChildFile ("loud.wav"), sine (48000.0, 24000, 1000.0, 0.5f), 48000.0, sampleFormat.inputBits);
    // A 0.5 sine is −6.02 dBFS; raised 24 dB it peaks at 0.5 · 15.85 ≈ 7.92, or +17.98 dBFS, which
    // the tool should report as "+18.0".
    juce::StringArray arguments { "--input", path ("loud.wav"), "--output", path ("out.wav"), "knob1=0", "knob2=24" };

    for (const auto* argument : sampleFormat.arguments)
        arguments.add (argument);

    const auto run = runTool (arguments);
    ASSERT_EQ (run.exitCode, 0) << run.text;

    const auto audio = readAudio (folder.getChildFile ("out.wav"));
    ASSERT_EQ (audio.samples.getNumSamples(), 24000);
    EXPECT_EQ (audio.usesFloat, sampleFormat.writesFloat);

    if (sampleFormat.writesFloat)
    {
        // In float the peak keeps its ≈ 7.92 value to within 0.01, and no warning may appear.
        EXPECT_NEAR (audio.samples.getMagnitude (0, 0, 24000), 0.5f * juce::Decibels::decibelsToGain (24.0f), 0.01f);
        EXPECT_FALSE (run.text.contains ("warning")) << run.text;
        return;
    }

    EXPECT_EQ (audio.bitsPerSample, 24u);
    auto numClipped = 0;

    // Any sample at 0.9999 or beyond counts as clipped.
    for (int i = 0; i < audio.samples.getNumSamples(); ++i)
        if (std::abs (audio.samples.getSample (0, i)) > 0.9999f)
            ++numClipped;

    // With peaks near 7.9 times full scale, most of the 24000 samples clip, so far more than 1000
    // must be counted.
    ASSERT_GT (numClipped, 1000);
    // The warning must give the same count as this loop, and it must name --float as well.
    EXPECT_TRUE (run.text.contains ("warning: " + juce::String (numClipped) + " samples clipped")) << run.text;
    EXPECT_TRUE (run.text.contains ("peak +18.0 dBFS")) << run.text;
    EXPECT_TRUE (run.text.contains ("--float")) << run.text;
}

// The name generator uses the description, so every case needs a unique identifier-like
// description.
INSTANTIATE_TEST_SUITE_P (
    SampleFormats,
    RenderToolSampleFormatTest,
    ::testing::Values (SampleFormatCase { "IntegerInputClipsWithAWarning", 24, {}, false },
                       SampleFormatCase { "FloatOptionKeepsTheOvers", 24, { "--float" }, true },
                       SampleFormatCase { "FloatInputKeepsTheOvers", 32, {}, true }),
    [] (const auto& testInfo) { return std::string (testInfo.param.description); });

// --------------------------------------------------------------------------------------------
struct OutputFormatCase
{
    const char* description;
    const char* output;
    int inputBits; // 32: float
    const char* formatName;
    unsigned int bitsPerSample;
};

void PrintTo (const OutputFormatCase& outputFormat, std::ostream* stream)
{
    *stream << outputFormat.description;
}

struct RenderToolOutputFormatTest : RenderToolTest, ::testing::WithParamInterface<OutputFormatCase>
{
};

TEST_P (RenderToolOutputFormatTest, ExtensionNamesTheFormatWritten)
{
    const auto& outputFormat = GetParam();
    // 8820 samples are 0.2 s at 44.1 kHz. The bits-per-sample argument chooses between an integer
    // input (24) and a float one (32).
    writeWav (folder.getChildFile ("in.wav"), lowSines (1, 44100.0, 8820), 44100.0, outputFormat.inputBits);

    const auto run = runTool ({ "--input", path ("in.wav"), "--output", path (outputFormat.output) });
    ASSERT_EQ (run.exitCode, 0) << run.text;

    const auto audio = readAudio (folder.getChildFile (outputFormat.output));
    // Compared with the format name readAudio reports for the file it reads.
    EXPECT_EQ (audio.formatName, outputFormat.formatName);
    EXPECT_EQ (audio.bitsPerSample, outputFormat.bitsPerSample);
    EXPECT_EQ (audio.samples.getNumSamples(), 8820);
    EXPECT_GT (audio.samples.getMagnitude (0, 0, 8820), 0.1f);
}

// The cases show the extension is matched regardless of case. Float input keeps float (32 bits) in
// WAV but becomes 24-bit integer in AIFF.
INSTANTIATE_TEST_SUITE_P (
    OutputFormats,
    RenderToolOutputFormatTest,
    ::testing::Values (OutputFormatCase { "Wav", "out.wav", 24, "WAV file", 24 },
                       OutputFormatCase { "Aif", "out.aif", 24, "AIFF file", 24 },
                       OutputFormatCase { "AiffInCapitals", "out.AIFF", 24, "AIFF file", 24 },
                       OutputFormatCase { "FloatInputToAiffIsInteger", "out.aiff", 32, "AIFF file", 24 },
                       OutputFormatCase { "FloatInputToWavIsFloat", "out.wav", 32, "WAV file", 32 }),
    [] (const auto& testInfo) { return std::string (testInfo.param.description); });

// --------------------------------------------------------------------------------------------
struct BadInputCase
{
    const char* description;
    std::vector<const char*> arguments; // "@" stands for the test's folder
    const char* message;
    int exitCode;
};

void PrintTo (const BadInputCase& badInput, std::ostream* stream)
{
    *stream << badInput.description;
}

struct RenderToolBadInputTest : RenderToolTest, ::testing::WithParamInterface<BadInputCase>
{
};

TEST_P (RenderToolBadInputTest, FailsWithOneLineAndWritesNothing)
{
    const auto& badInput = GetParam();
    // Every bad file is created in every case, so the snapshot is the same whichever case runs.
    folder.getChildFile ("text.wav").replaceWithText ("this is not audio\n");
    folder.getChildFile ("text.rcp").replaceWithText ("this is not a preset\n");
    writeCutShortWav (folder.getChildFile ("cut-short.wav"), 40800);
    writeCutShortWav (folder.getChildFile ("header-only.wav"), 0);
    writeFloat64Wav (folder.getChildFile ("float64.wav"), 4800);
    ASSERT_TRUE (folder.getChildFile ("folder.wav").createDirectory().wasOk());
    // A bundle-shaped folder whose expected binary is only a text file.
    const auto notAPlugin = folder.getChildFile ("empty.vst3").getChildFile ("Contents").getChildFile ("x86_64-win").getChildFile ("empty.vst3");
    ASSERT_TRUE (notAPlugin.getParentDirectory().createDirectory().wasOk());
    ASSERT_TRUE (notAPlugin.replaceWithText ("not a plug-in\n"));
    const auto contentsBefore = listContents (folder);

    // Cases that pass their own --output add a second one after this pair.
    juce::StringArray arguments { "--output", path ("out.wav") };

    for (const auto* argument : badInput.arguments)
        arguments.add (juce::String (argument).replace ("@", folder.getFullPathName()));

    const auto run = runTool (arguments);

    // In the table, file problems exit with 1 and bad options or settings with 2.
    EXPECT_EQ (run.exitCode, badInput.exitCode);
    // Trailing whitespace is trimmed first, so the final newline does not count as a second line.
    const auto lines = juce::StringArray::fromLines (run.text.trimEnd());
    ASSERT_EQ (lines.size(), 1) << run.text;
    EXPECT_TRUE (lines[0].startsWith ("Vorsk2Render: error: ")) << lines[0];
    EXPECT_TRUE (lines[0].contains (badInput.message)) << lines[0];
    // Comparing against the snapshot catches both a stray output file and a change to an existing
    // file.
    EXPECT_EQ (listContents (folder), contentsBefore) << "nothing written";
}

// The cut-short file holds 40800 of 98400 samples, 0.85 s of the 2.05 s claimed; the header-only
// file holds none, 0.00 s.
INSTANTIATE_TEST_SUITE_P (
    BadInputs,
    RenderToolBadInputTest,
    ::testing::Values (BadInputCase { "MissingInputFile", { "--input", "@/missing.wav" }, "input file not found", 1 },
                       BadInputCase { "UnreadableWav", { "--input", "@/text.wav" }, "cannot read input file", 1 },
                       BadInputCase { "CutShortWav", { "--input", "@/cut-short.wav" }, "header claims 2.05 s but the file holds 0.85 s", 1 },
                       BadInputCase { "WavHeaderOnly", { "--input", "@/header-only.wav" }, "header claims 2.05 s but the file holds 0.00 s", 1 },
                       BadInputCase { "Float64Wav", { "--input", "@/float64.wav" }, "64-bit float WAV is not supported", 1 },
                       BadInputCase { "UnknownParameter", { "knob99=1" }, "unknown parameter \"knob99\"", 2 },
                       BadInputCase { "ValueAboveRange", { "knob2=24.1" }, "out of range", 2 },
                       BadInputCase { "ValueBelowRange", { "knob7=-101" }, "out of range", 2 },
                       BadInputCase { "UnknownChoice", { "os=16x" }, "out of range", 2 },
                       BadInputCase { "ValueNotANumber", { "knob3=low" }, "not a number", 2 },
                       BadInputCase { "MissingPreset", { "--preset", "@/missing.rcp" }, "preset file not found", 1 },
                       BadInputCase { "NotAPreset", { "--preset", "@/text.rcp" }, "not a preset", 1 },
                       BadInputCase { "MissingPlugin", { "--plugin", "@/missing.vst3" }, "no plug-in at", 1 },
                       BadInputCase { "NotAPluginBundle", { "--plugin", "@" }, "not a VST3 bundle", 1 },
                       BadInputCase { "BundleWithoutAPlugin", { "--plugin", "@/empty.vst3" }, "no loadable VST3 plug-in in", 1 },
                       BadInputCase { "OutputIsAFolder", { "--output", "@/folder.wav" }, "the output is a folder", 1 },
                       BadInputCase { "UnknownOutputExtension", { "--output", "@/out.txt" }, "extension names its format", 2 },
                       BadInputCase { "OutputWithoutExtension", { "--output", "@/out" }, "extension names its format", 2 },
                       BadInputCase { "FloatAiffOutput", { "--output", "@/out.aiff", "--float" }, "--float needs a .wav output", 2 },
                       BadInputCase { "UnknownOption", { "--loud" }, "unknown option", 2 },
                       BadInputCase { "SettingWithoutValue", { "knob2=" }, "id=value", 2 }),
    [] (const auto& testInfo) { return std::string (testInfo.param.description); });
} // namespace
