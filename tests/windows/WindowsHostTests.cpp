#include "HostedParameters.h"
#include "HostedPluginState.h"
#include "HostTestSupport.h"
#include "ScreenPixels.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <set>
#include <thread>

// What only the Windows build can show, run under Wine by scripts/test-windows.sh: the same sound
// and the same state bytes as the Linux build, files where Windows keeps them, and the editor in
// a real window.
namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

/** The folder the test script shares with the Linux build: the fixed input, the Linux renders
    and the Linux state, and what this build writes back. */
juce::File exchangeFolder()
{
    const auto path = juce::SystemStats::getEnvironmentVariable ("VORSK2_EXCHANGE_DIR", {});
    return path.isEmpty() ? juce::File() : juce::File (path);
}

struct RenderCase
{
    juce::String name;
    juce::StringArray settings;
};

/** The cases both builds render, from the table the test script renders the Linux side from. */
std::vector<RenderCase> renderCases()
{
    const auto table = juce::File (VORSK2_SOURCE_DIR).getChildFile ("tests/windows/linux-windows-cases.txt");
    std::vector<RenderCase> cases;
    juce::StringArray lines;
    lines.addLines (table.loadFileAsString());

    for (const auto& line : lines)
    {
        if (line.trim().isEmpty() || line.trim().startsWithChar ('#'))
            continue;

        juce::StringArray tokens;
        tokens.addTokens (line, " ", "\"");
        tokens.removeEmptyStrings();
        tokens.trim();

        RenderCase renderCase { tokens[0], {} };

        for (int index = 1; index < tokens.size(); ++index)
            renderCase.settings.add (tokens[index].unquoted());

        cases.push_back (renderCase);
    }

    return cases;
}

/** Runs the Windows render tool; empty when it succeeded, otherwise what went wrong. */
juce::String runRenderTool (const juce::StringArray& arguments)
{
    juce::StringArray command { VORSK2_RENDER_TOOL_PATH };
    command.addArray (arguments);
    const auto run = runProcess (command, false, 300);
    return run.exitCode == 0 ? juce::String() : command.joinIntoString (" ") + ": " + run.text;
}

juce::MemoryBlock savedState (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock state;
    plugin.getStateInformation (state);
    return state;
}

// --------------------------------------------------------------------------------------------
struct LinuxWindowsOutputTest : ::testing::TestWithParam<RenderCase>
{
    // The largest difference relative to the peak over every case, for the closing line.
    static inline double largestRelativeDifference = 0.0;
    static inline juce::String largestCase;

    static void TearDownTestSuite()
    {
        std::cout << "Largest Linux/Windows difference: " << largestRelativeDifference << " of the peak (case "
                  << largestCase << ")" << std::endl;
    }
};

void PrintTo (const RenderCase& renderCase, std::ostream* stream)
{
    *stream << renderCase.name << " " << renderCase.settings.joinIntoString (" ");
}

TEST_P (LinuxWindowsOutputTest, RendersTheFixedInputAsTheLinuxBuildDoes)
{
    const auto& renderCase = GetParam();
    const auto folder = exchangeFolder();
    ASSERT_TRUE (folder.isDirectory()) << "VORSK2_EXCHANGE_DIR must name the folder the Linux renders are in (scripts/test-windows.sh)";

    const auto linuxFile = folder.getChildFile ("linux-" + renderCase.name + ".wav");
    const auto windowsFile = folder.getChildFile ("windows-" + renderCase.name + ".wav");
    ASSERT_TRUE (linuxFile.existsAsFile()) << linuxFile.getFullPathName();

    juce::StringArray arguments { "--input", folder.getChildFile ("input.wav").getFullPathName(), "--output",
                                  windowsFile.getFullPathName(), "--float" };
    arguments.addArray (renderCase.settings);
    const auto error = runRenderTool (arguments);
    ASSERT_TRUE (error.isEmpty()) << error;

    const auto linuxRender = readAudio (linuxFile).samples;
    const auto windowsRender = readAudio (windowsFile).samples;
    ASSERT_GT (linuxRender.getNumSamples(), 0);
    ASSERT_EQ (windowsRender.getNumChannels(), linuxRender.getNumChannels());
    ASSERT_EQ (windowsRender.getNumSamples(), linuxRender.getNumSamples());

    double peak = 0.0, difference = 0.0;
    int nonFinite = 0;

    for (int channel = 0; channel < linuxRender.getNumChannels(); ++channel)
        for (int i = 0; i < linuxRender.getNumSamples(); ++i)
        {
            const auto expected = (double) linuxRender.getSample (channel, i);
            const auto actual = (double) windowsRender.getSample (channel, i);
            nonFinite += std::isfinite (actual) ? 0 : 1;
            peak = juce::jmax (peak, std::abs (expected));
            difference = juce::jmax (difference, std::abs (actual - expected));
        }

    EXPECT_EQ (nonFinite, 0);
    ASSERT_GT (peak, 0.01) << "the renders carry signal";

    // Not bit for bit: the compressors run on the C runtime's single-precision functions (log10,
    // pow, exp, tanh), whose last bits differ between glibc and MinGW's runtime, and their level
    // detection magnifies that: about 1e-5 of the peak at the defaults, 2e-4 driven hard at 8x.
    // A real fault (a filter, a mapping, a missing stage) differs by far more than -60 dB.
    const auto relative = difference / peak;
    EXPECT_LE (relative, 1.0e-3) << "largest difference " << difference << " at a peak of " << peak;
    std::cout << "  " << renderCase.name << ": largest difference " << relative << " of the peak" << std::endl;

    if (relative >= largestRelativeDifference)
    {
        largestRelativeDifference = relative;
        largestCase = renderCase.name;
    }
}

INSTANTIATE_TEST_SUITE_P (Cases,
                          LinuxWindowsOutputTest,
                          ::testing::ValuesIn (renderCases()),
                          [] (const auto& testInfo) { return testInfo.param.name.replaceCharacter ('-', '_').toStdString(); });

// An unreadable table would leave the comparison above with no cases at all.
TEST (LinuxWindowsOutput, CaseTableCoversEveryOversamplingFactor)
{
    juce::StringArray factors;

    for (const auto& renderCase : renderCases())
        for (const auto& setting : renderCase.settings)
            if (setting.startsWith ("os="))
                factors.addIfNotAlreadyThere (setting.fromFirstOccurrenceOf ("=", false, false));

    factors.sort (false);
    EXPECT_EQ (factors.joinIntoString (" "), "2x 4x 8x off");
}

// --------------------------------------------------------------------------------------------
TEST (LinuxWindowsState, LinuxStateLoadsUnchangedAndTheSameSettingsSaveTheSameBytes)
{
    const auto folder = exchangeFolder();
    ASSERT_TRUE (folder.isDirectory()) << "VORSK2_EXCHANGE_DIR must name the folder the Linux state is in (scripts/test-windows.sh)";

    juce::MemoryBlock linuxState;
    ASSERT_TRUE (folder.getChildFile ("linux-state.bin").loadFileAsData (linuxState));

    // The Linux bytes, restored and saved again by this build.
    auto restoring = loadBuiltPlugin (sampleRate, blockSize);
    ASSERT_NE (restoring.instance, nullptr);
    restoring.instance->setStateInformation (linuxState.getData(), (int) linuxState.getSize());
    EXPECT_TRUE (savedState (*restoring.instance) == linuxState) << "the Linux state changed on its way through the Windows build";

    // The settings the Linux state was saved with (the table's last case), set here from scratch.
    auto setting = loadBuiltPlugin (sampleRate, blockSize);
    ASSERT_NE (setting.instance, nullptr);
    HostedParameters parameters (*setting.instance);

    for (const auto& value : renderCases().back().settings)
        ASSERT_TRUE (parameters.set (value.upToFirstOccurrenceOf ("=", false, false), value.fromFirstOccurrenceOf ("=", false, false)).wasOk()) << value;

    const auto windowsState = savedState (*setting.instance);
    EXPECT_TRUE (windowsState == linuxState) << "the two builds save the same settings differently";

    // For the Linux build to load in turn.
    ASSERT_TRUE (folder.getChildFile ("windows-state.bin").replaceWithData (windowsState.getData(), windowsState.getSize()));
}

// --------------------------------------------------------------------------------------------
TEST (WindowsFiles, DefaultPresetLandsInTheUsersRoamingApplicationData)
{
    auto loaded = loadBuiltPlugin (sampleRate, blockSize);
    ASSERT_NE (loaded.instance, nullptr);

    const juce::File roaming (juce::SystemStats::getEnvironmentVariable ("APPDATA", {}));
    ASSERT_TRUE (roaming.isDirectory());
    EXPECT_TRUE (roaming.getFullPathName().containsIgnoreCase ("Roaming")) << roaming.getFullPathName();
    EXPECT_EQ (juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory), roaming);

    const auto preset = roaming.getChildFile ("Orvanix/Presets/Vorsk2/Default.rcp");
    juce::MemoryBlock bytes;
    const auto read = HostedPluginState::readPresetFile (preset, bytes);
    ASSERT_TRUE (read.wasOk()) << read.getErrorMessage();

    // A preset loads like the state a host restores.
    HostedPluginState::apply (*loaded.instance, bytes);
    EXPECT_EQ (HostedParameters (*loaded.instance).currentText ("os"), "off");
}

// --------------------------------------------------------------------------------------------
/** Distinct colours in a picture, counted up to a limit. */
size_t countColours (const juce::Image& image, size_t limit)
{
    std::set<juce::uint32> colours;

    for (int y = 0; y < image.getHeight() && colours.size() < limit; y += 2)
        for (int x = 0; x < image.getWidth() && colours.size() < limit; x += 2)
            colours.insert (image.getPixelAt (x, y).getARGB());

    return colours.size();
}

TEST (WindowsEditor, OpensAndClosesRepeatedlyWithItsImagesDrawnWhileAudioRuns)
{
    auto loaded = loadBuiltPlugin (sampleRate, blockSize);
    ASSERT_NE (loaded.instance, nullptr);
    auto& plugin = *loaded.instance;
    PluginLoader::prepare (plugin, sampleRate, blockSize);

    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 }, wildBlocks { 0 };

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        juce::Random random (3);

        while (running)
        {
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (channel, i, random.nextFloat() - 0.5f);

            plugin.processBlock (buffer, midi);
            wildBlocks += buffer.getMagnitude (0, blockSize) <= 100.0f ? 0 : 1;
            ++blocks;
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }
    });

    const auto settingsFile = juce::File (juce::SystemStats::getEnvironmentVariable ("ProgramData", {}))
                                  .getChildFile ("Vorsk2/Vorsk2.settings");

    for (int round = 0; round < 3; ++round)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
        ASSERT_NE (editor, nullptr) << "round " << round;

        juce::DocumentWindow window ("Vorsk2 under Wine", juce::Colours::black, 0, false);
        window.setUsingNativeTitleBar (false);
        window.setTitleBarHeight (0);
        window.setContentNonOwned (editor.get(), true);
        window.setTopLeftPosition (20, 20);
        window.addToDesktop (0);
        window.setVisible (true);

        // The first window of a process decodes the film strips first; later ones reuse them.
        size_t colours = 0;
        const auto deadline = juce::Time::getMillisecondCounter() + 20000;

        while (colours < 200 && juce::Time::getMillisecondCounter() < deadline)
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
            colours = countColours (grabScreenArea (editor->getScreenBounds()), 200);
        }

        EXPECT_GE (colours, 200u) << "round " << round << ": the window shows " << colours << " colours, not the editor's images";
        std::cout << "  round " << round << ": " << colours << " colours after "
                  << (int) (juce::Time::getMillisecondCounter() + 20000 - deadline) << " ms" << std::endl;

        // A host resizes the window; the editor keeps the new size for next time.
        editor->setSize (editor->getWidth() * 3 / 4, editor->getHeight() * 3 / 4);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (200);

        window.clearContentComponent();
        window.removeFromDesktop();
        editor.reset();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    }

    running = false;
    audio.join();

    EXPECT_GT (blocks.load(), 10);
    EXPECT_EQ (wildBlocks.load(), 0);

    // The editor's size lives in JUCE's all-users settings file, which Windows keeps in ProgramData.
    ASSERT_TRUE (settingsFile.existsAsFile()) << settingsFile.getFullPathName();
    EXPECT_TRUE (settingsFile.loadFileAsString().contains ("sizeRatio"));
}
} // namespace
