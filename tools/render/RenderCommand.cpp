/*
 * Runs one offline render from the command line. It opens the input (a WAV or AIFF file, or the
 * synthesised demo), loads and checks the plug-in, and applies a preset and then the command-line
 * settings. It then prepares the plug-in and streams every block through OfflineRenderer into a
 * temporary output file. The output replaces its target only when the render completes; an
 * interruption, a failed read or write, or an early return leaves the temporary file to be removed
 * with its OutputFile. Input and output statistics are gathered inside the reader and writer
 * callbacks and printed after the file is committed.
 */
#include "RenderCommand.h"

#include "DemoSignal.h"
#include "HostedParameters.h"
#include "HostedPluginState.h"
#include "Interruption.h"
#include "OfflineRenderer.h"
#include "PluginLoader.h"
#include "SignalStats.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <iostream>

#include <unistd.h> // isatty, which MinGW has as well

namespace
{
// Progress is only worth showing for renders that take noticeable time.
constexpr double progressThresholdSeconds = 30.0;
// Caps the tail the plug-in reports, so a huge tail cannot stretch the output by more than this.
constexpr double maximumTailSeconds = 10.0;

// After preparation the plug-in's gains ramp up from silence and its smoothers glide to their
// settings over up to 50 ms: this much silence first lets every one of them settle, so that the
// file's first sample sounds like its later ones.
constexpr double preRollSeconds = 0.5;

// A mono signal gets a single "mono" label; beyond two channels, channels are numbered from 1.
juce::String channelName (int channel, int numChannels)
{
    if (numChannels == 1)
        return "mono";

    return channel == 0 ? "left" : channel == 1 ? "right" : "channel " + juce::String (channel + 1);
}

juce::String describeSeconds (juce::int64 numSamples, double sampleRate)
{
    // Two decimals: 96000 samples at 48000 Hz reads "2.00 s".
    return juce::String ((double) numSamples / sampleRate, 2) + " s";
}

juce::String describeSignal (int numChannels, double sampleRate, juce::int64 numSamples)
{
    return juce::String (numChannels) + (numChannels == 1 ? " channel, " : " channels, ") + juce::String (sampleRate, 0) + " Hz, "
           + describeSeconds (numSamples, sampleRate);
}

// Columns are padded to fixed widths so the input and output rows line up under the header printed
// in run.
void printLevels (const juce::String& label, const SignalStats& stats)
{
    for (int channel = 0; channel < stats.getNumChannels(); ++channel)
        std::cout << "  " << label.paddedRight (' ', 7) << channelName (channel, stats.getNumChannels()).paddedRight (' ', 6)
                  << SignalStats::toDecibelText (stats.getPeak (channel)).paddedLeft (' ', 8)
                  << SignalStats::toDecibelText (stats.getRms (channel)).paddedLeft (' ', 8) << "\n";
}

/** The input, from a file or the demo signal, read block by block. */
struct InputSignal
{
    // Set only for file input; when it is null, read copies from demo instead.
    std::unique_ptr<juce::AudioFormatReader> reader;
    juce::AudioBuffer<float> demo;
    // Stays at the demo rate unless a file reader replaces it.
    double sampleRate = DemoSignal::defaultSampleRate;
    int numChannels = 0;
    juce::int64 numSamples = 0;
    // Whether the file stores floating-point samples, which lets the output stay float.
    bool floatSamples = false;
    juce::String description;

    bool read (juce::AudioBuffer<float>& block, juce::int64 position, int count)
    {
        if (reader != nullptr)
            return reader->read (&block, 0, count, position, true, true);

        // The renderer asks only for positions below numSamples, so the copy stays inside demo and
        // its int position fits.
        for (int channel = 0; channel < numChannels; ++channel)
            block.copyFrom (channel, 0, demo, channel, (int) position, count);

        return true;
    }
};

/** How many of the samples its header announces the file really holds: JUCE's readers pad a short
    file with silence, but a map of its data ends where the file ends. */
juce::int64 numSamplesInFile (const juce::AudioFormatManager& formats, const juce::AudioFormatReader& reader, const juce::File& file)
{
    // Only a format with the reader's name can map this file, and the first such format decides.
    for (auto* format : formats)
    {
        if (format->getFormatName() != reader.getFormatName())
            continue;

        std::unique_ptr<juce::MemoryMappedAudioFormatReader> mapped (format->createMemoryMappedReader (file));

        // Without a memory-mapped reader, the header's length is accepted as it is.
        if (mapped == nullptr)
            break;

        // A file that cannot be mapped counts as holding no samples, which openInput then reports
        // as cut short.
        return mapped->mapEntireFile() ? mapped->getMappedSection().getLength() : 0;
    }

    return reader.lengthInSamples;
}

/** JUCE's WAV reader stops at 32 bits, but the header parser of its memory-mapped reader still
    describes such a file. */
bool isFloat64Wav (const juce::File& file)
{
    // Used only to pick a clearer message after the normal reader has refused the file.
    std::unique_ptr<juce::AudioFormatReader> header (juce::WavAudioFormat().createMemoryMappedReader (file));
    return header != nullptr && header->usesFloatingPointData && header->bitsPerSample == 64;
}

juce::Result openInput (const RenderOptions& options, InputSignal& input)
{
    if (options.usesDemoSignal())
    {
        // The demo keeps the default rate of 48000 Hz and brings its own two channels.
        input.demo = DemoSignal::create();
        input.numChannels = input.demo.getNumChannels();
        input.numSamples = input.demo.getNumSamples();
        input.description = "demo signal (drums and bass)";
        return juce::Result::ok();
    }

    const auto path = options.input.getFullPathName();

    if (! options.input.existsAsFile())
        return juce::Result::fail ("input file not found: " + path);

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    input.reader.reset (formats.createReaderFor (options.input));

    if (input.reader == nullptr)
        return juce::Result::fail (isFloat64Wav (options.input)
                                       ? "64-bit float WAV is not supported (32-bit float is): " + path
                                       : "cannot read input file (not a WAV or AIFF file, or damaged): " + path);

    input.sampleRate = input.reader->sampleRate;
    input.numChannels = (int) input.reader->numChannels;
    input.numSamples = input.reader->lengthInSamples;
    input.floatSamples = input.reader->usesFloatingPointData;
    input.description = path;

    // These checks run in order and the first failure is returned. The length check comes last
    // because it maps the file.
    if (input.numChannels < 1 || input.numChannels > 2)
        return juce::Result::fail ("input file has " + juce::String (input.numChannels) + " channels; the plug-in takes mono or stereo: " + path);

    if (input.sampleRate < 8000.0 || input.sampleRate > 768000.0)
        return juce::Result::fail ("input file has an unusable sample rate (" + juce::String (input.sampleRate) + " Hz): " + path);

    if (input.numSamples <= 0)
        return juce::Result::fail ("input file holds no samples: " + path);

    // Example: a header claiming 480000 samples at 48000 Hz for a file holding 240000 reports
    // 10.00 s against 5.00 s.
    if (const auto held = numSamplesInFile (formats, *input.reader, options.input); held < input.numSamples)
        return juce::Result::fail ("input file is cut short: its header claims " + describeSeconds (input.numSamples, input.sampleRate)
                                   + " but the file holds " + describeSeconds (held, input.sampleRate) + ": " + path);

    return juce::Result::ok();
}

juce::Result setChannelLayout (juce::AudioPluginInstance& plugin, int numChannels)
{
    // One channel gives a mono set and two give a stereo set. The same set goes on the single
    // input bus and the single output bus.
    const auto channels = juce::AudioChannelSet::canonicalChannelSet (numChannels);
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (channels);
    layout.outputBuses.add (channels);

    if (! plugin.setBusesLayout (layout))
        return juce::Result::fail ("the plug-in refuses " + channels.getDescription().toLowerCase() + " input and output");

    return juce::Result::ok();
}

/** Writes to a temporary file beside the target, which replaces the target only when complete.
    The target's extension names the format. */
struct OutputFile
{
    // TemporaryFile names a file beside the target, so the final replace stays within one folder.
    explicit OutputFile (const juce::File& target) : temporary (target)
    {
        formats.registerBasicFormats();
        format = formats.findFormatForFileExtension (target.getFileExtension());
    }

    // Float output is offered only for formats that list a 32-bit depth.
    bool canHoldFloat() const { return format != nullptr && format->getPossibleBitDepths().contains (32); }

    juce::Result open (double sampleRate, int numChannels, bool floatSamples)
    {
        const auto path = temporary.getTargetFile().getFullPathName();

        // Checked before any stream is created, so a bad path fails without leaving a file behind.
        if (! temporary.getTargetFile().getParentDirectory().isDirectory())
            return juce::Result::fail ("output folder does not exist: " + path);

        if (temporary.getTargetFile().isDirectory())
            return juce::Result::fail ("the output is a folder, not a file: " + path);

        if (format == nullptr)
            return juce::Result::fail ("cannot write " + temporary.getTargetFile().getFileExtension() + " files: " + path);

        auto stream = temporary.getFile().createOutputStream();

        if (stream == nullptr)
            return juce::Result::fail ("cannot write output file: " + path);

        // Writes 32-bit samples for float output and 24-bit otherwise, with no metadata and the
        // default quality.
        writer.reset (format->createWriterFor (stream.get(), sampleRate, (unsigned int) numChannels, floatSamples ? 32 : 24, {}, 0));

        if (writer == nullptr)
            return juce::Result::fail ("cannot write " + format->getFormatName() + " with these settings: " + path);

        // Released only once the writer exists; on failure the stream is still owned here and is
        // deleted on return.
        stream.release(); // now owned by the writer
        return juce::Result::ok();
    }

    juce::Result commit()
    {
        // Destroying the writer finishes the file before it is moved over the target.
        writer.reset();

        if (! temporary.overwriteTargetFileWithTemporary())
            return juce::Result::fail ("cannot write output file: " + temporary.getTargetFile().getFullPathName());

        return juce::Result::ok();
    }

    juce::AudioFormatManager formats;
    juce::AudioFormat* format = nullptr;
    juce::TemporaryFile temporary;
    // Declared after temporary, so it is destroyed first. An uncommitted writer therefore closes
    // its stream before the temporary file is deleted.
    std::unique_ptr<juce::AudioFormatWriter> writer;
};

/** Progress is redrawn in place, which only a terminal shows as intended: a log file would fill
    with carriage returns. */
bool stderrIsATerminal()
{
    return isatty (STDERR_FILENO) != 0;
}

void showProgress (double proportion)
{
    // Static, so repeated calls redraw only when the whole percentage changes; reaching 100 also
    // ends the line.
    static int shownPercent = -1;
    const auto percent = (int) (proportion * 100.0);

    if (percent == shownPercent)
        return;

    shownPercent = percent;
    std::cerr << "\rRendering: " << percent << "%" << (percent >= 100 ? "\n" : "") << std::flush;
}
} // namespace

RenderCommand::RenderCommand (const RenderOptions& optionsToRun) : options (optionsToRun) {}

juce::Result RenderCommand::run()
{
    // Listing needs neither input nor output, so it returns before either is opened.
    if (options.listParameters)
        return listParameters();

    InputSignal input;

    if (auto opened = openInput (options, input); opened.failed())
        return opened;

    juce::MemoryBlock presetState;

    // A bad preset fails before the plug-in is loaded.
    if (options.preset != juce::File())
        if (auto read = HostedPluginState::readPresetFile (options.preset, presetState); read.failed())
            return read;

    PluginLoader::Loaded loaded;

    // The plug-in is created at the input's sample rate.
    if (auto result = PluginLoader::load (options.plugin, input.sampleRate, options.blockSize, loaded); result.failed())
        return result;

    auto& plugin = *loaded.instance;
    HostedParameters parameters (plugin);

    // Settings are applied by index, so the layout is confirmed first.
    if (auto result = parameters.checkLayout(); result.failed())
        return result;

    // The bus layout is matched to the input's channel count before any state or settings are
    // restored.
    if (auto result = setChannelLayout (plugin, input.numChannels); result.failed())
        return result;

    // The preset first, so that settings on the command line override it.
    if (! presetState.isEmpty())
        HostedPluginState::apply (plugin, presetState);

    juce::StringArray applied;

    for (const auto& [id, value] : options.settings)
    {
        if (auto result = parameters.set (id, value); result.failed())
        {
            // Marks the failure as a settings error, which failedOnSettings reports to the caller.
            settingFailed = true;
            return result;
        }

        // Reads the value back as the plug-in shows it, so the summary reflects any rounding the
        // plug-in applied.
        applied.add (HostedParameters::describe (id) + " = " + parameters.currentText (id));
    }

    // Taken after the layout was set, so it equals the input's channel count.
    const auto numChannels = plugin.getTotalNumOutputChannels();
    OutputFile output (options.output);
    // A float input keeps its overs where the output format can hold them.
    const auto floatOutput = options.floatOutput || (input.floatSamples && output.canHoldFloat());

    // Opened before preparing, so an unwritable output fails before any rendering.
    if (auto result = output.open (input.sampleRate, numChannels, floatOutput); result.failed())
        return result;

    // Everything is set before preparing, so the plug-in prepares (and reports its latency) for
    // the settings it will render with.
    plugin.setNonRealtime (true);
    PluginLoader::prepare (plugin, input.sampleRate, options.blockSize);

    const auto tailSeconds = juce::jlimit (0.0, maximumTailSeconds, plugin.getTailLengthSeconds());
    // Example: a 2.5 s tail at 48000 Hz becomes 120000 samples; ceil rounds any fraction of a
    // sample up.
    const auto tailSamples = (int) std::ceil (tailSeconds * input.sampleRate);

    SignalStats inputStats (input.numChannels), outputStats (numChannels);
    OfflineRenderer renderer (plugin, options.blockSize);

    // Progress is shown only for a long render to a terminal: more than 30 s of input, with stderr
    // on a terminal.
    const auto showsProgress = (double) input.numSamples / input.sampleRate > progressThresholdSeconds && stderrIsATerminal();

    // Pre-roll example: 0.5 s at 44100 Hz is 22050 samples of silence.
    auto rendered = renderer.render (
        (int) std::ceil (preRollSeconds * input.sampleRate),
        input.numSamples,
        tailSamples,
        [&] (juce::AudioBuffer<float>& block, juce::int64 position, int count)
        {
            const auto ok = input.read (block, position, count);
            // Counts only the samples taken from the input, not the silence that follows it.
            inputStats.add (block, 0, count);
            return ok;
        },
        [&] (const juce::AudioBuffer<float>& block, int start, int count)
        {
            // Counts exactly the written samples, so outputStats.getNumSamples() is the output
            // file's length.
            outputStats.add (block, start, count);
            return output.writer->writeFromAudioSampleBuffer (block, start, count);
        },
        [showsProgress] (double proportion)
        {
            if (showsProgress)
                showProgress (proportion);

            // Returning false on a caught signal makes the renderer stop after the current block.
            return ! Interruption::isRequested();
        });

    // Runs on every path once rendering ends, whether it succeeded or not.
    plugin.releaseResources();

    // Checked before rendered, since an interruption also makes the render fail. Returning here
    // skips commit, so the temporary output goes away with OutputFile.
    if (Interruption::isRequested())
        return juce::Result::fail ("interrupted; the unfinished output is removed");

    if (rendered.failed())
        return rendered;

    if (auto committed = output.commit(); committed.failed())
        return committed;

    // The latency read when the render started, by which every written sample was shifted.
    const auto latency = renderer.getCompensatedLatency();

    std::cout << loaded.description.name << " " << loaded.description.version << " by " << loaded.description.manufacturerName << " ("
              << options.plugin.getFullPathName() << ")\n"
              << "Input:    " << input.description << ", " << describeSignal (input.numChannels, input.sampleRate, input.numSamples) << "\n";

    if (options.preset != juce::File())
        std::cout << "Preset:   " << options.preset.getFullPathName() << "\n";

    if (! applied.isEmpty())
        std::cout << "Settings: " << applied.joinIntoString (", ") << "\n";

    // Example: 64 samples at 48000 Hz prints 1.33 ms.
    std::cout << "Latency:  " << latency << " samples (" << juce::String (1000.0 * latency / input.sampleRate, 2) << " ms), compensated\n";

    std::cout << "Levels (dBFS)     peak     RMS\n";
    printLevels ("input", inputStats);
    printLevels ("output", outputStats);
    std::cout << "Output:   " << options.output.getFullPathName() << " (" << (floatOutput ? "32-bit float, " : "24-bit, ")
              << describeSignal (numChannels, input.sampleRate, outputStats.getNumSamples()) << ")\n";

    std::cout << std::flush;

    // Only the 24-bit output clips; a float output keeps values beyond full scale.
    if (! floatOutput && outputStats.getNumBeyondFullScale() > 0)
        std::cerr << "Vorsk2Render: warning: " << outputStats.getNumBeyondFullScale() << " samples clipped in the 24-bit output (peak +"
                  << SignalStats::toDecibelText (outputStats.getHighestPeak()) << " dBFS); --float keeps the overs (WAV only)" << std::endl;

    // The file is already committed at this point, so non-finite samples are reported after it has
    // been written.
    if (outputStats.getNumNonFinite() > 0)
        return juce::Result::fail ("the plug-in produced " + juce::String (outputStats.getNumNonFinite())
                                   + " samples that are not finite numbers (written as they are)");

    return juce::Result::ok();
}

juce::Result RenderCommand::listParameters()
{
    PluginLoader::Loaded loaded;

    // Loaded at the default rate, since no input sets one here.
    if (auto result = PluginLoader::load (options.plugin, DemoSignal::defaultSampleRate, options.blockSize, loaded); result.failed())
        return result;

    HostedParameters parameters (*loaded.instance);

    if (auto result = parameters.checkLayout(); result.failed())
        return result;

    std::cout << "Parameters of " << loaded.description.name << " " << loaded.description.version << " (id, name: range, default)\n";

    for (const auto& id : HostedParameters::ids())
    {
        // Never null here: checkLayout confirmed that the plug-in has a parameter at every listed
        // index.
        const auto* parameter = parameters.find (id);
        // Ids with spaces, such as H1H2 power, are quoted as they must be typed.
        const auto quotedId = id.containsChar (' ') ? id.quoted() : id;
        juce::String range;

        // Every step is listed as a choice, in the same order that normalisedValueFor maps indices
        // to values.
        if (parameter->isDiscrete() && parameter->getNumSteps() >= 2)
        {
            juce::StringArray choices;

            for (int step = 0; step < parameter->getNumSteps(); ++step)
                choices.add (parameter->getText ((float) step / (float) (parameter->getNumSteps() - 1), 64));

            range = choices.joinIntoString (" | ");
        }
        else
        {
            // Continuous parameters show their two ends as the plug-in writes them.
            range = parameter->getText (0.0f, 64) + " to " + parameter->getText (1.0f, 64);
        }

        std::cout << "  " << (quotedId + ",").paddedRight (' ', 15) << (parameter->getName (64) + ":").paddedRight (' ', 14) << range
                  << ", default " << parameter->getText (parameter->getDefaultValue(), 64) << "\n";
    }

    return juce::Result::ok();
}
