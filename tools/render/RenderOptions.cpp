/*
 * Reads the render tool's command line into a RenderOptions and builds its help text. parse walks
 * the arguments once, left to right: flags set booleans, options with a value take the next
 * argument, and each id=value is queued as a setting in order. After the loop it picks a default
 * output and checks the output against the input and --float. Every failure is a one-line reason.
 */
#include "RenderOptions.h"

#include "HostedParameters.h"

namespace
{
// These are inclusive bounds for --block-size, and the value must also be digits only, so a sign
// or a decimal point is refused.
constexpr int minimumBlockSize = 16;
constexpr int maximumBlockSize = 8192;

// The ids, with their names, wrapped for a terminal.
juce::String parameterList()
{
    // Each entry starts with a space and ends with a comma. A line is flushed before an entry
    // would push it past 96 characters, and the next line starts with one space, so continuation
    // lines are indented by two.
    juce::String list, line ("Parameters:");

    for (const auto& id : HostedParameters::ids())
    {
        // An id holding a space is shown quoted so it can be pasted into a shell as one argument,
        // and every case-sensitive match of the id in the description is replaced.
        const auto quotedId = id.containsChar (' ') ? id.quoted() : id;
        const auto entry = " " + HostedParameters::describe (id).replace (id, quotedId, false) + ",";

        if (line.length() + entry.length() > 96)
        {
            list << line << "\n";
            line = " ";
        }

        line << entry;
    }

    // The last entry's trailing comma becomes a full stop, so with no ids at all this reads
    // "Parameters.".
    return list + line.dropLastCharacters (1) + ".\n  A parameter's name works in place of its id.\n";
}

// A relative argument resolves against the working directory, and an absolute path is kept as
// given.
juce::File fileFromArgument (const juce::String& argument)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (argument);
}
} // namespace

juce::Result RenderOptions::parse (const juce::StringArray& arguments, const juce::File& defaultPlugin, RenderOptions& options)
{
    // Resetting first drops anything left from an earlier parse, except the default plug-in set
    // next.
    options = {};
    options.plugin = defaultPlugin;

    for (int index = 0; index < arguments.size(); ++index)
    {
        const auto& argument = arguments[index];

        // Takes the following argument as this option's value and advances index so the loop skips
        // it. A missing or empty value fails, but one starting with '-' is still taken, so "-o
        // --float" names a file "--float".
        auto takeValue = [&] (juce::String& value)
        {
            if (index + 1 >= arguments.size() || arguments[index + 1].isEmpty())
                return false;

            value = arguments[++index];
            return true;
        };

        juce::String value;

        if (argument == "-h" || argument == "--help")
        {
            options.showHelp = true;
        }
        else if (argument == "--list")
        {
            options.listParameters = true;
        }
        else if (argument == "--float")
        {
            options.floatOutput = true;
        }
        else if (argument == "-i" || argument == "--input" || argument == "-o" || argument == "--output"
                 || argument == "-p" || argument == "--preset" || argument == "--plugin" || argument == "--block-size")
        {
            if (! takeValue (value))
                return juce::Result::fail ("option " + argument + " needs a value");

            // A repeated option overwrites the earlier value.
            if (argument == "-i" || argument == "--input")
                options.input = fileFromArgument (value);
            else if (argument == "-o" || argument == "--output")
                options.output = fileFromArgument (value);
            else if (argument == "-p" || argument == "--preset")
                options.preset = fileFromArgument (value);
            else if (argument == "--plugin")
                options.plugin = fileFromArgument (value);
            else
            {
                // getIntValue alone would read "12k" as 12, so the digits-only test is also
                // needed: "512" passes, while "8193" and "-64" fail.
                options.blockSize = value.getIntValue();

                if (! value.containsOnly ("0123456789") || options.blockSize < minimumBlockSize || options.blockSize > maximumBlockSize)
                    return juce::Result::fail ("block size must be a whole number from " + juce::String (minimumBlockSize) + " to "
                                               + juce::String (maximumBlockSize) + ", not \"" + value + "\"");
            }
        }
        else if (argument.startsWith ("-"))
        {
            // This is tested before the '=' case, so "-x=1" is an unknown option and a setting's
            // id can never start with '-'.
            return juce::Result::fail ("unknown option " + argument + " (see --help)");
        }
        else if (argument.containsChar ('='))
        {
            // Only the first '=' splits, so "a=b=c" gives id "a" the value "b=c", and spaces on
            // either side are trimmed.
            const auto id = argument.upToFirstOccurrenceOf ("=", false, false).trim();
            const auto settingValue = argument.fromFirstOccurrenceOf ("=", false, false).trim();

            if (id.isEmpty() || settingValue.isEmpty())
                return juce::Result::fail ("a parameter setting needs the form id=value, not \"" + argument + "\"");

            options.settings.emplace_back (id, settingValue);
        }
        else
        {
            return juce::Result::fail ("unexpected argument \"" + argument + "\" (settings take the form id=value; see --help)");
        }
    }

    // With no output given, the demo writes a fixed name in the working directory, while an input
    // such as song.aif writes a .wav beside it, named after the input with a suffix.
    if (options.output == juce::File())
        options.output = options.usesDemoSignal()
                             ? fileFromArgument ("vorsk2-demo.wav")
                             : options.input.getSiblingFile (options.input.getFileNameWithoutExtension() + "-vorsk2.wav");

    if (! options.output.hasFileExtension ("wav;aif;aiff"))
        return juce::Result::fail ("the output's extension names its format: .wav, .aif or .aiff, not \"" + options.output.getFileName() + "\"");

    if (options.floatOutput && ! options.output.hasFileExtension ("wav"))
        return juce::Result::fail ("--float needs a .wav output (AIFF holds 24 bits at most)");

    // This is checked only for a real input, because with the demo signal input is the empty File.
    if (! options.usesDemoSignal() && options.output == options.input)
        return juce::Result::fail ("the output would overwrite the input: " + options.input.getFullPathName());

    return juce::Result::ok();
}

juce::String RenderOptions::usage (const juce::File& defaultPlugin)
{
    return "Usage: Vorsk2Render [options] [id=value ...]\n"
           "\n"
           "Renders a WAV or AIFF file through the Vorsk2 VST3 plug-in, hosted as a DAW would host it.\n"
           "Without --input it renders a built-in demo signal (drums and bass, stereo, 48 kHz).\n"
           "\n"
           "Options:\n"
           "  -i, --input FILE      WAV or AIFF file to render, mono or stereo\n"
           "  -o, --output FILE     .wav, .aif or .aiff file to write (default: vorsk2-demo.wav in the\n"
           "                        current folder, or <input>-vorsk2.wav beside the input)\n"
           "  -p, --preset FILE     preset (.rcp) to load before the settings\n"
           "      --plugin PATH     VST3 bundle to load (default: "
           + defaultPlugin.getFullPathName()
           + ")\n"
             "      --float           write 32-bit float WAV samples (default: 24-bit, or float for a float input)\n"
             "      --block-size N    samples per processing block (default: 512)\n"
             "      --list            list the plug-in's parameters with their ranges and exit\n"
             "  -h, --help            show this help and exit\n"
             "\n"
             "Settings, applied after the preset, take values in the parameter's own units:\n"
             "  knob2=-6   (Input Gain in dB)     os=4x or os=2   (oversampling: off, 2x, 4x, 8x or index 0-3)\n"
             "  \"poweR power\"=on   (switches: on/off, true/false, 1/0)\n"
           + parameterList()
           + "\n"
             "The output is aligned with the input: the plug-in's latency is compensated.\n"
             "Exit status: 0 on success, 1 on an error, 2 on a bad command line.\n";
}
