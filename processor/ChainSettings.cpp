/*
 * Binds each chain parameter's raw atomic value once, at construction, and turns those values into
 * a ChainSettings snapshot on demand. The read converts Wet/Dry from percent to a 0 to 1 share,
 * Width to its normalised position and the h1h2 switch to a bool. All other values pass through in
 * their own units. Oversampling and main power are read on their own, outside the snapshot.
 */
#include "processor/ChainSettings.h"

#include "processor/ParameterIds.h"

namespace
{
// The returned reference stays with the parameter state; the assertion flags, in debug builds, an
// id the layout lacks.
std::atomic<float>& rawValue (juce::AudioProcessorValueTreeState& state, const char* id)
{
    auto* value = state.getRawParameterValue (id);
    jassert (value != nullptr);
    return *value;
}

// Wet/Dry is stored in percent: 25 becomes a wet share of 0.25.
constexpr float percent = 100.0f;
} // namespace

ChainSettings::Source::Source (juce::AudioProcessorValueTreeState& state)
    : wetDry (rawValue (state, ParameterIds::wetDry)),
      inputGain (rawValue (state, ParameterIds::inputGain)),
      mudCut (rawValue (state, ParameterIds::mudCut)),
      heat (rawValue (state, ParameterIds::heat)),
      pop (rawValue (state, ParameterIds::pop)),
      crush (rawValue (state, ParameterIds::crush)),
      outputGain (rawValue (state, ParameterIds::outputGain)),
      boom (rawValue (state, ParameterIds::boom)),
      thump (rawValue (state, ParameterIds::thump)),
      airz (rawValue (state, ParameterIds::airz)),
      width (rawValue (state, ParameterIds::width)),
      h1h2 (rawValue (state, ParameterIds::h1h2)),
      mainPower (rawValue (state, ParameterIds::mainPower)),
      oversampling (rawValue (state, ParameterIds::oversampling)),
      widthRange (state.getParameterRange (ParameterIds::width))
{
}

// Each field is a separate atomic load, so the snapshot is not one atomic read across all knobs.
ChainSettings ChainSettings::Source::read() const noexcept
{
    ChainSettings settings;
    settings.wetShare = wetDry.load() / percent;
    settings.inputGainDb = inputGain.load();
    settings.mudCutHz = mudCut.load();
    settings.heat = heat.load();
    settings.pop = pop.load();
    settings.crush = crush.load();
    settings.outputGainDb = outputGain.load();
    settings.boomDb = boom.load();
    settings.thump = thump.load();
    settings.airz = airz.load();
    // Width becomes its position within its own range, whatever the knob's units are.
    settings.width = widthRange.convertTo0to1 (width.load());
    settings.h1h2 = h1h2.load() != 0.0f;
    return settings;
}

int ChainSettings::Source::oversamplingIndex() const noexcept
{
    // For example, 2.6 gives 3; preparation clamps the index, this does not.
    return juce::roundToInt (oversampling.load());
}

bool ChainSettings::Source::isMainPowerOn() const noexcept
{
    return mainPower.load() != 0.0f;
}
