/*
 * Tests that load the built plug-in bundle through PluginLoader and reach it only through the
 * interface a host sees. They cover identity, parameter order and ids, bus layouts, saved state,
 * preset bytes, reported latency, signal paths, high internal rates and text entry in parameter
 * units. Most tests use HostedPluginTest, which loads a fresh instance per test at 48 kHz with
 * 512-sample blocks; the rate test loads its own instance for each rate. HostedParameters looks
 * parameters up and sets them from text, so these tests rely on its parsing as well as on the
 * plug-in.
 */
#include "HostedParameters.h"
#include "HostedPluginState.h"
#include "HostTestSupport.h"
#include "PresetBytes.h"

#include <gtest/gtest.h>

// The built bundle, loaded through JUCE's VST3 hosting the way a DAW loads it.
namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

struct HostedPluginTest : ::testing::Test
{
    void SetUp() override
    {
        // loadBuiltPlugin reports a failed load to the test; this fatal check then keeps the test
        // body from running, so plugin() never dereferences a null instance.
        loaded = loadBuiltPlugin (sampleRate, blockSize);
        ASSERT_NE (loaded.instance, nullptr);
    }

    juce::AudioPluginInstance& plugin() { return *loaded.instance; }

    PluginLoader::Loaded loaded;
};

// --------------------------------------------------------------------------------------------
TEST_F (HostedPluginTest, IdentityIsWhatTheFactoryAndInstanceReport)
{
    const auto& description = loaded.description;
    // The description comes from the bundle's factory and getName from the running instance; the
    // two must agree.
    EXPECT_EQ (description.name, "Vorsk2");
    EXPECT_EQ (plugin().getName(), "Vorsk2");
    EXPECT_EQ (description.manufacturerName, "Orvanix");
    EXPECT_EQ (description.version, "1.4.0");
    EXPECT_EQ (description.pluginFormatName, "VST3");
    EXPECT_EQ (description.category, "Fx|Dynamics");
    EXPECT_FALSE (description.isInstrument);
    EXPECT_EQ (description.numInputChannels, 2);
    EXPECT_EQ (description.numOutputChannels, 2);
    EXPECT_FALSE (plugin().acceptsMidi());
    EXPECT_FALSE (plugin().producesMidi());
}

/** The number VST3 hosts know a parameter by, and store automation against: JUCE's hash of the
    plug-in's id string, kept positive for hosts that dislike negative ids. */
juce::String vst3ParameterId (const char* id)
{
    // hashCode is a signed int; casting to uint32 and masking the top bit gives 0 to 2147483647,
    // written in decimal as getParameterID reports it.
    return juce::String ((juce::uint32) juce::String (id).hashCode() & 0x7fffffffu);
}

TEST_F (HostedPluginTest, ShowsTheFourteenParametersInLayoutOrderThenTheAdaptersBypass)
{
    struct Expected
    {
        const char* id;
        const char* name;
        const char* label;
    };

    const Expected expected[] { { "knob1", "Wet/Dry", "Knob1" },
                                { "knob2", "Input Gain", "Knob2" },
                                { "knob3", "Mud Cut", "Knob3" },
                                { "knob4", "Heat", "Knob4" },
                                { "knob5", "Pop", "Knob5" },
                                { "knob6", "Crush", "Knob6" },
                                { "knob7", "Output Gain", "Knob7" },
                                { "knob8", "Boom", "Knob8" },
                                { "knob9", "Thump", "Knob9" },
                                { "knob10", "Airz", "Knob10" },
                                { "knob11", "Width", "Knob11" },
                                { "H1H2 power", "H1H2 Power", "H1H2 Power" },
                                { "poweR power", "Main Power", "poweR Power" },
                                { "os", "OverSampling", "Oversampling Factor" } };

    const auto& parameters = plugin().getParameters();
    // One more than the list: the bypass parameter that the VST3 adapter appends last.
    ASSERT_EQ (parameters.size(), (int) std::size (expected) + 1);
    HostedParameters byId (plugin());

    for (int index = 0; index < (int) std::size (expected); ++index)
    {
        const auto& parameter = *parameters[index];
        EXPECT_EQ (parameter.getName (128), expected[index].name) << "index " << index;
        EXPECT_EQ (parameter.getLabel(), expected[index].label) << "index " << index;
        // Compares the number the host stores automation against, so renaming an id string would
        // change it.
        EXPECT_EQ (plugin().getHostedParameter (index)->getParameterID(), vst3ParameterId (expected[index].id)) << "index " << index;
        EXPECT_TRUE (parameter.isAutomatable()) << "index " << index;
        // HostedParameters must map each id to the same object the list holds at that index.
        EXPECT_EQ (byId.find (expected[index].id), &parameter) << expected[index].id;
    }

    // Switches and the choice show their steps; the knobs are continuous.
    EXPECT_EQ (parameters[11]->getNumSteps(), 2);
    EXPECT_EQ (parameters[12]->getNumSteps(), 2);
    // The choice's four steps match the four factors off, 2x, 4x and 8x used throughout these
    // tests.
    EXPECT_EQ (parameters[13]->getNumSteps(), 4);
    EXPECT_FALSE (parameters[0]->isDiscrete());

    auto* bypass = parameters.getLast();
    EXPECT_EQ (bypass->getName (128), "Bypass");
    EXPECT_EQ (plugin().getHostedParameter (parameters.size() - 1)->getParameterID(), juce::String (0x62797073))
        << "JUCE's VST3 bypass id, 'byps'";
    EXPECT_EQ (plugin().getBypassParameter(), bypass);

    EXPECT_TRUE (byId.checkLayout().wasOk());
}

// --------------------------------------------------------------------------------------------
struct LayoutCase
{
    const char* description;
    juce::AudioChannelSet input, output;
    bool accepted;
};

// Googletest prints the case's description in failure messages instead of raw bytes.
void PrintTo (const LayoutCase& layoutCase, std::ostream* stream)
{
    *stream << layoutCase.description;
}

struct HostedLayoutTest : HostedPluginTest, ::testing::WithParamInterface<LayoutCase>
{
};

TEST_P (HostedLayoutTest, AcceptsOnlyMatchingMonoOrStereo)
{
    const auto& layoutCase = GetParam();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (layoutCase.input);
    layout.outputBuses.add (layoutCase.output);

    EXPECT_EQ (plugin().checkBusesLayoutSupported (layout), layoutCase.accepted);
    EXPECT_EQ (plugin().setBusesLayout (layout), layoutCase.accepted);

    // On refusal the buses stay at the two channels a fresh instance starts with; SetUp loads a
    // new instance per case, so earlier cases cannot change that.
    const auto expectedChannels = layoutCase.accepted ? layoutCase.output.size() : 2;
    EXPECT_EQ (plugin().getMainBusNumOutputChannels(), expectedChannels);
    EXPECT_EQ (plugin().getMainBusNumInputChannels(), expectedChannels);
}

// Only equal mono or equal stereo buses are accepted; mismatched counts and 5.1 are refused. The
// last argument names each case by its description.
INSTANTIATE_TEST_SUITE_P (
    Layouts,
    HostedLayoutTest,
    ::testing::Values (LayoutCase { "MonoToMono", juce::AudioChannelSet::mono(), juce::AudioChannelSet::mono(), true },
                       LayoutCase { "StereoToStereo", juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo(), true },
                       LayoutCase { "MonoToStereo", juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo(), false },
                       LayoutCase { "StereoToMono", juce::AudioChannelSet::stereo(), juce::AudioChannelSet::mono(), false },
                       LayoutCase { "Surround", juce::AudioChannelSet::create5point1(), juce::AudioChannelSet::create5point1(), false }),
    [] (const auto& testInfo) { return std::string (testInfo.param.description); });

// --------------------------------------------------------------------------------------------
TEST_F (HostedPluginTest, StateSavedByTheHostRestoresIntoAFreshInstance)
{
    HostedParameters parameters (plugin());
    // Each value differs from its default, as checked below, so a restore that did nothing would
    // fail.
    const std::pair<const char*, const char*> changes[] { { "knob2", "-6" },       { "knob5", "12.5" }, { "knob11", "1.5" },
                                                          { "H1H2 power", "on" }, { "os", "8x" } };

    for (const auto& [id, value] : changes)
        ASSERT_TRUE (parameters.set (id, value).wasOk()) << id;

    juce::MemoryBlock saved;
    plugin().getStateInformation (saved);

    auto fresh = loadBuiltPlugin (sampleRate, blockSize);
    ASSERT_NE (fresh.instance, nullptr);
    HostedParameters restored (*fresh.instance);

    for (const auto& [id, value] : changes)
        ASSERT_NE (restored.currentText (id), parameters.currentText (id)) << id << " starts where the saved state has it";

    fresh.instance->setStateInformation (saved.getData(), (int) saved.getSize());

    // Every parameter is compared, not only the changed ones, both as display text and as a
    // normalised value within 1e-6.
    for (const auto& id : HostedParameters::ids())
    {
        EXPECT_EQ (restored.currentText (id), parameters.currentText (id)) << id;
        EXPECT_NEAR (restored.find (id)->getValue(), parameters.find (id)->getValue(), 1.0e-6f) << id;
    }
}

TEST_F (HostedPluginTest, PresetBytesReachThePluginAsItsState)
{
    // os 2.0 is a choice index: off is 0, so 2 shows as 4x.
    HostedPluginState::apply (plugin(), presetBytes ({ { "knob2", -12.0 }, { "knob9", 2.0 }, { "poweR power", 1.0 }, { "os", 2.0 } }));

    HostedParameters parameters (plugin());
    EXPECT_EQ (parameters.currentText ("knob2"), "-12.0");
    // Display precision differs per parameter, e.g. one decimal for knob2 and four for knob9.
    EXPECT_EQ (parameters.currentText ("knob9"), "2.0000");
    EXPECT_EQ (parameters.currentText ("poweR power"), "On");
    EXPECT_EQ (parameters.currentText ("os"), "4x");
}

TEST_F (HostedPluginTest, ReportsTheOversamplingLatencyToTheHost)
{
    HostedParameters parameters (plugin());

    // Out of order, so a latency left over from the previous setting cannot pass.
    for (const auto* factor : { "8x", "off", "2x", "4x" })
    {
        ASSERT_TRUE (parameters.set ("os", factor).wasOk());
        // Prepared after each change and released before the next, so the latency is read for the
        // factor just set.
        PluginLoader::prepare (plugin(), sampleRate, blockSize);

        // Off must report zero; every oversampling factor must report some delay.
        if (juce::String (factor) == "off")
            EXPECT_EQ (plugin().getLatencySamples(), 0);
        else
            EXPECT_GT (plugin().getLatencySamples(), 0) << factor;

        plugin().releaseResources();
    }
}

TEST_F (HostedPluginTest, ChangesTheSignalAndPassesItUntouchedWithMainPowerOn)
{
    juce::AudioBuffer<float> input (2, blockSize);
    juce::Random random (5);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < blockSize; ++i)
            input.setSample (channel, i, (random.nextFloat() * 2.0f - 1.0f) * 0.8f);

    // Renders 20 identical blocks and keeps only the last, so transients of the first blocks are
    // not measured.
    const auto render = [&]
    {
        PluginLoader::prepare (plugin(), sampleRate, blockSize);
        juce::AudioBuffer<float> output;
        juce::MidiBuffer midi;

        for (int block = 0; block < 20; ++block)
        {
            output.makeCopyOf (input);
            plugin().processBlock (output, midi);
        }

        plugin().releaseResources();
        return output;
    };

    const auto maxDifference = [&] (const juce::AudioBuffer<float>& output)
    {
        float worst = 0.0f;
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < blockSize; ++i)
                worst = juce::jmax (worst, std::abs (output.getSample (channel, i) - input.getSample (channel, i)));
        return worst;
    };

    // Default settings must move some sample by more than 0.05.
    EXPECT_GT (maxDifference (render()), 0.05f) << "default settings colour the sound";

    HostedParameters parameters (plugin());
    ASSERT_TRUE (parameters.set ("poweR power", "on").wasOk());
    // With main power on, output must equal input exactly at the same index: no change and no
    // delay.
    EXPECT_EQ (maxDifference (render()), 0.0f);
}

// --------------------------------------------------------------------------------------------
struct AlignmentCase
{
    const char* factor;
    const char* path; // "dry mix", "main power" or "host bypass"
};

void PrintTo (const AlignmentCase& alignmentCase, std::ostream* stream)
{
    *stream << alignmentCase.factor << ", " << alignmentCase.path;
}

struct HostedAlignmentTest : HostedPluginTest, ::testing::WithParamInterface<AlignmentCase>
{
};

TEST_P (HostedAlignmentTest, ImpulseComesOutOnTheReportedLatency)
{
    const auto [factor, path] = GetParam();
    const juce::String pathName (path);
    HostedParameters parameters (plugin());
    // Wet/Dry at 0 gives the dry-mix path; main power is on only for its own path, and host bypass
    // calls processBlockBypassed instead.
    ASSERT_TRUE (parameters.set ("os", factor).wasOk());
    ASSERT_TRUE (parameters.set ("knob1", "0").wasOk());
    ASSERT_TRUE (parameters.set ("poweR power", pathName == "main power" ? "on" : "off").wasOk());
    PluginLoader::prepare (plugin(), sampleRate, blockSize);
    const auto latency = plugin().getLatencySamples();

    constexpr int impulseAt = 3000;
    // Sixteen blocks of 512 give 8192 samples, room for the impulse at 3000 plus any latency.
    juce::AudioBuffer<float> output (2, 16 * blockSize);
    output.clear();
    juce::MidiBuffer midi;

    for (int start = 0; start < output.getNumSamples(); start += blockSize)
    {
        // Refers into output's channels from start, so processing each block writes straight into
        // output.
        juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), 2, start, blockSize);

        // Only the block whose range covers sample 3000 gets the impulse: the one starting at
        // 2560, at offset 440.
        for (int channel = 0; channel < 2; ++channel)
            if (impulseAt >= start && impulseAt < start + blockSize)
                block.setSample (channel, impulseAt - start, 1.0f);

        if (pathName == "host bypass")
            plugin().processBlockBypassed (block, midi);
        else
            plugin().processBlock (block, midi);
    }

    for (int channel = 0; channel < 2; ++channel)
    {
        if (pathName == "dry mix")
        {
            // The oversampling filters delay by a fraction more than the whole samples reported.
            double weighted = 0.0, sum = 0.0;

            // Centroid: offsets weighted by sample value, divided by the summed values; it must
            // land between the reported latency and one sample later.
            for (int i = impulseAt; i < output.getNumSamples(); ++i)
            {
                weighted += (i - impulseAt) * static_cast<double> (output.getSample (channel, i));
                sum += output.getSample (channel, i);
            }

            EXPECT_GE (weighted / sum, latency) << "channel " << channel;
            EXPECT_LT (weighted / sum, latency + 1) << "channel " << channel;
        }
        else
        {
            // Main power and host bypass must give one exact 1.0 at impulseAt + latency and zero
            // elsewhere: a pure whole-sample delay.
            for (int i = 0; i < output.getNumSamples(); ++i)
                ASSERT_EQ (output.getSample (channel, i), i == impulseAt + latency ? 1.0f : 0.0f)
                    << "channel " << channel << ", sample " << i << ", reported latency " << latency;
        }
    }

    // A latency of 0 would still satisfy the exact checks with oversampling on, so it is checked
    // on its own.
    if (juce::String (factor) != "off")
    {
        EXPECT_GT (latency, 0);
    }
}

INSTANTIATE_TEST_SUITE_P (EveryFactorAndPath,
                          HostedAlignmentTest,
                          ::testing::ValuesIn ([]
                          {
                              std::vector<AlignmentCase> cases;

                              // Twelve cases, each factor with each path, named like 2x_mainpower.
                              for (const auto* factor : { "off", "2x", "4x", "8x" })
                                  for (const auto* path : { "dry mix", "main power", "host bypass" })
                                      cases.push_back ({ factor, path });

                              return cases;
                          }()),
                          [] (const auto& testInfo)
                          {
                              return juce::String (testInfo.param.factor).toStdString() + "_"
                                     + juce::String (testInfo.param.path).removeCharacters (" ").toStdString();
                          });

// --------------------------------------------------------------------------------------------
struct RateCase
{
    double rate;
    const char* factor;
};

void PrintTo (const RateCase& rateCase, std::ostream* stream)
{
    *stream << rateCase.rate << " Hz at " << rateCase.factor;
}

// Not the fixture: each case loads its own instance at its own sample rate.
struct HostedRateTest : ::testing::TestWithParam<RateCase>
{
};

TEST_P (HostedRateTest, QuietSineKeepsItsLevelAndGainsNoDcAtHighInternalRates)
{
    const auto [rate, factor] = GetParam();
    PluginLoader::Loaded loaded;
    const auto result = PluginLoader::load (juce::File (VORSK2_BUILT_PLUGIN_PATH), rate, blockSize, loaded);
    ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
    auto& plugin = *loaded.instance;
    ASSERT_TRUE (HostedParameters (plugin).set ("os", factor).wasOk());
    PluginLoader::prepare (plugin, rate, blockSize);

    // Half a second to settle, then half a second (a whole number of cycles) to measure.
    const auto half = static_cast<int> (rate / 2);
    // −30 dB gives a peak of about 0.0316.
    const auto peak = juce::Decibels::decibelsToGain (-30.0);
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    double sum = 0.0, sumOfSquares = 0.0;

    for (int start = 0; start < 2 * half; start += blockSize)
    {
        for (int i = 0; i < blockSize; ++i)
        {
            // Phase uses the absolute sample index, so the sine runs on across blocks; 1000 Hz for
            // half a second is exactly 500 cycles, so a clean sine averages to zero.
            const auto value = static_cast<float> (peak * std::sin (2.0 * juce::MathConstants<double>::pi * 1000.0 * (start + i) / rate));
            block.setSample (0, i, value);
            block.setSample (1, i, value);
        }

        plugin.processBlock (block, midi);

        // The last block may run past one second and is processed but not measured: at 48000 Hz,
        // 94 blocks make 48128 samples.
        for (int i = 0; i < blockSize && start + i < 2 * half; ++i)
        {
            const auto value = static_cast<double> (block.getSample (0, i));
            // Every sample, the settling half included, must be finite.
            ASSERT_TRUE (std::isfinite (value)) << "sample " << start + i;

            if (start + i >= half)
            {
                sum += value;
                sumOfSquares += value * value;
            }
        }
    }

    const auto rms = std::sqrt (sumOfSquares / half);
    // A sine's RMS is peak / √2, so the level ratio must stay within 3 dB of 0 dB.
    EXPECT_NEAR (juce::Decibels::gainToDecibels (rms / (peak / std::sqrt (2.0))), 0.0, 3.0);
    // The mean over the measured half second must stay below 1e-5, so no DC is gained.
    EXPECT_LT (std::abs (sum / half), 1.0e-5);
}

// The cases that ran away or gained DC when these filters ran in single precision.
INSTANTIATE_TEST_SUITE_P (HighInternalRates,
                          HostedRateTest,
                          ::testing::Values (RateCase { 48000.0, "8x" }, RateCase { 88200.0, "8x" }, RateCase { 96000.0, "4x" },
                                             RateCase { 176400.0, "4x" }, RateCase { 192000.0, "8x" }),
                          [] (const auto& testInfo)
                          {
                              // Names like 96000Hz_4x.
                              return std::to_string (static_cast<int> (testInfo.param.rate)) + "Hz_" + testInfo.param.factor;
                          });

// --------------------------------------------------------------------------------------------
struct SettingCase
{
    const char* id;
    const char* value;
    const char* shownAfterwards; // nullptr: the setting is refused
};

void PrintTo (const SettingCase& setting, std::ostream* stream)
{
    *stream << setting.id << "=" << setting.value;
}

struct HostedSettingTest : HostedPluginTest, ::testing::WithParamInterface<SettingCase>
{
};

TEST_P (HostedSettingTest, TakesValuesInTheParametersOwnUnitsAndRefusesOthers)
{
    const auto& setting = GetParam();
    HostedParameters parameters (plugin());
    // Read first, so a refused value can be shown to leave the display unchanged.
    const auto before = parameters.currentText (setting.id);
    const auto result = parameters.set (setting.id, setting.value);

    if (setting.shownAfterwards == nullptr)
    {
        EXPECT_TRUE (result.failed());
        EXPECT_EQ (parameters.currentText (setting.id), before) << "a refused value changes nothing";
    }
    else
    {
        ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
        EXPECT_EQ (parameters.currentText (setting.id), setting.shownAfterwards);
    }
}

// Values are in each parameter's own units and the display rounds them, so −31.96 shows as −32.0.
// The cases put knob2's accepted range at −48 to 24. os takes a factor in either case or a choice
// index, 1 being 2x, and refuses 16x, 4 and 1.5. A display name such as Input Gain also finds its
// parameter, while unknown ids and text with units are refused.
INSTANTIATE_TEST_SUITE_P (Settings,
                          HostedSettingTest,
                          ::testing::Values (SettingCase { "knob2", "-6", "-6.0" },
                                             SettingCase { "knob2", "24", "24.0" },
                                             SettingCase { "knob2", "-48", "-48.0" },
                                             SettingCase { "knob7", "-31.96", "-32.0" },
                                             SettingCase { "knob1", "37.5", "37.5000" },
                                             SettingCase { "knob3", "80", "80.000" },
                                             SettingCase { "Input Gain", "3", "3.0" },
                                             SettingCase { "os", "4x", "4x" },
                                             SettingCase { "os", "8X", "8x" },
                                             SettingCase { "os", "1", "2x" },
                                             SettingCase { "poweR power", "on", "On" },
                                             SettingCase { "H1H2 power", "1", "On" },
                                             SettingCase { "knob2", "24.5", nullptr },
                                             SettingCase { "knob2", "-48.1", nullptr },
                                             SettingCase { "knob2", "loud", nullptr },
                                             SettingCase { "knob2", "6dB", nullptr },
                                             SettingCase { "os", "16x", nullptr },
                                             SettingCase { "os", "4", nullptr },
                                             SettingCase { "os", "1.5", nullptr },
                                             SettingCase { "poweR power", "2", nullptr },
                                             SettingCase { "knob99", "1", nullptr }));
} // namespace
