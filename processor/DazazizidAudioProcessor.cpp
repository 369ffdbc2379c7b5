#include "processor/DazazizidAudioProcessor.h"

#include "editor/DazazizidAudioProcessorEditor.h"
#include "presets/ProcessorPresetManager.h"
#include "processor/CompressorSettings.h"
#include "processor/HeatCurve.h"
#include "processor/ValueTreeStreamValidator.h"

#include <cstring>

namespace
{
using Coefficients = juce::dsp::IIR::Coefficients<float>;
using ArrayCoefficients = juce::dsp::IIR::ArrayCoefficients<float>;

// The filters start from fixed designs at 44.1 kHz; the width split keeps its design for good.
constexpr double constructionRate = 44100.0;
constexpr float widthSplitHz = 300.0f; // at 44.1 kHz; it moves with the host rate

// Thump: a peak that rises in frequency, Q and gain with the knob, and a fixed dip that cuts as
// much as the peak boosts. At 1 both are flat.
constexpr float thumpFlat = 1.0f;
constexpr float thumpPeakBaseHz = 110.0f;
constexpr float thumpPeakHzPerStep = 5.0f;
constexpr float thumpPeakBaseQ = 0.5f;
constexpr float thumpDipHz = 320.0f;
constexpr float thumpDipQ = 0.5f;

float thumpPeakHz (float thump) { return thumpPeakBaseHz + thumpPeakHzPerStep * thump; }
float thumpPeakQ (float thump) { return thumpPeakBaseQ + thump / 10.0f; }

// Boom: the ladder low-pass of the parallel low path.
constexpr float boomCutoffHz = 80.0f;
constexpr float boomResonance = 0.4f;

// Airz: a high shelf whose corner, Q and gain rise with the knob.
constexpr float airCornerBaseHz = 12000.0f;
constexpr float airCornerHzPerStep = 10.0f;
constexpr float airShelfBaseQ = 0.3f;
constexpr double airCornerLimitOfRate = 0.45;

float airShelfQ (float airz) { return airShelfBaseQ + airz / 10.0f; }

/** At host rates below about 24 kHz without oversampling the air corner lies above Nyquist,
    where the shelf's poles leave the unit circle; it then sits just below Nyquist instead. */
float airCornerHz (float airz, double designRate)
{
    return juce::jmin (airCornerBaseHz + airCornerHzPerStep * airz, static_cast<float> (designRate * airCornerLimitOfRate));
}

// The compressors' settings at preparation (times in ms, gains linear; +1 dB of VCA make-up).
struct PreparedVca { float attackMs, ratio, releaseMs, makeupGain; };
constexpr PreparedVca preparedVca { 0.1f, 2.0f, 100.0f, 1.1220185f };
struct PreparedFet { float attackMs, ratio, saturation, releaseMs, inputGain; };
constexpr PreparedFet preparedFet { 0.02f, 16.0f, 1.0f, 1100.0f, 1.0f };

constexpr double gainRampSeconds = 0.02;
constexpr float meterReleaseSeconds = 0.1f;

// Heat at 1 is off: the stage is skipped, not run with a neutral curve.
constexpr float heatOffDrive = 1.0f;

template <typename MakeCoefficients>
DazazizidAudioProcessor::FilterPair makeFilterPair (MakeCoefficients make)
{
    return { DazazizidAudioProcessor::Filter (make()), DazazizidAudioProcessor::Filter (make()) };
}

/** Copies a design into both filters' existing coefficient objects, which never reallocates. */
template <size_t Num>
void assignDesign (DazazizidAudioProcessor::FilterPair& pair, const std::array<float, Num>& design)
{
    for (auto& filter : pair)
        *filter.coefficients = design;
}


/** JUCE's gain ramps use a stack array as long as the block: keep it small on any host. */
void applyGain (juce::dsp::Gain<float>& gain, juce::dsp::AudioBlock<float> block)
{
    constexpr size_t maximumChunk = 1024;

    for (size_t start = 0; start < block.getNumSamples(); start += maximumChunk)
    {
        auto chunk = block.getSubBlock (start, juce::jmin (maximumChunk, block.getNumSamples() - start));
        gain.process (juce::dsp::ProcessContextReplacing<float> (chunk));
    }
}

void addBlock (juce::dsp::AudioBlock<float>& destination, const juce::dsp::AudioBlock<float>& source)
{
    for (size_t channel = 0; channel < destination.getNumChannels(); ++channel)
        juce::FloatVectorOperations::add (destination.getChannelPointer (channel),
                                          source.getChannelPointer (channel),
                                          static_cast<int> (destination.getNumSamples()));
}

constexpr int channelsForStereo = 2;
} // namespace

//==============================================================================
DazazizidAudioProcessor::DazazizidAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      thumpPeak (makeFilterPair ([] { return Coefficients::makePeakFilter (constructionRate, 20.0f, 1.0f, 1.0f); })),
      mudCutHighPass (makeFilterPair ([] { return Coefficients::makeHighPass (constructionRate, 20.0f, juce::MathConstants<float>::sqrt2 / 2.0f); })),
      airShelf (makeFilterPair ([] { return Coefficients::makeHighShelf (constructionRate, 12.0f, 1.0f, 1.0f); })),
      thumpDip (makeFilterPair ([] { return Coefficients::makePeakFilter (constructionRate, 20.0f, 1.0f, 1.0f); })),
      widthLowPass (makeFilterPair ([] { return Coefficients::makeFirstOrderLowPass (constructionRate, widthSplitHz); })),
      widthHighPass (makeFilterPair ([] { return Coefficients::makeFirstOrderHighPass (constructionRate, widthSplitHz); }))
{
    apvts = std::make_unique<juce::AudioProcessorValueTreeState> (*this, nullptr, "Vorsk2", createParameterLayout());
    parameters = std::make_unique<ChainSettings::Source> (*apvts);
    presetManager = std::make_unique<ProcessorPresetManager> (*this, *apvts, ProcessorPresetManager::settlePresetFolder());
}

DazazizidAudioProcessor::~DazazizidAudioProcessor() = default;

const juce::String DazazizidAudioProcessor::getName() const { return "Vorsk2"; }

//==============================================================================
void DazazizidAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    // A host that never told us its rate still gets a working chain instead of NaNs.
    const auto fs = sampleRate > 0.0 && std::isfinite (sampleRate) ? sampleRate : constructionRate;
    const auto maximumBlock = juce::jmax (1, samplesPerBlock);
    largestAnnouncedBlockSize = juce::jmax (largestAnnouncedBlockSize, maximumBlock);

    const auto os = juce::jlimit (0, oversamplingChoices.size() - 1, parameters->oversamplingIndex());
    const auto numChannels = juce::jmax (1, getTotalNumOutputChannels());

    for (auto* oversampler : { &wetOversampler, &boomOversampler, &dryOversampler })
    {
        *oversampler = std::make_unique<juce::dsp::Oversampling<float>> (
            static_cast<size_t> (numChannels), static_cast<size_t> (os),
            juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, false);
        (*oversampler)->initProcessing (static_cast<size_t> (maximumBlock));
    }

    currentOversamplingIndex = os;
    preparedSampleRate = fs;
    preparedBlockSize = maximumBlock;
    preparedChannels = numChannels;

    setLatencySamples (static_cast<int> (wetOversampler->getLatencyInSamples()));

    const auto fsx = static_cast<float> (wetOversampler->getOversamplingFactor()) * static_cast<float> (fs);

    resetFilterStates();

    // Deliberate, not a slip: these differ from what every block writes. The models smooth
    // ratio, threshold and gains, so these are the values they glide from after preparation.
    vca.prepare (fsx);
    vca.setSidechainEnabled (false);
    vca.setAttack (preparedVca.attackMs);
    vca.setRatio (preparedVca.ratio);
    vca.setAutoRelease (false);
    vca.setRelease (preparedVca.releaseMs);
    vca.setMakeupGain (preparedVca.makeupGain);

    fet.prepare (fsx);
    fet.setSidechainEnabled (false);
    fet.setAttack (preparedFet.attackMs);
    fet.setRatio (preparedFet.ratio);
    fet.setSaturation (preparedFet.saturation);
    fet.setRelease (preparedFet.releaseMs);
    fet.setInputGain (preparedFet.inputGain);

    // Deliberate, not a slip: the ladder is prepared at the host rate although it runs
    // oversampled, so its cutoff scales with the factor.
    boomLadder.prepare ({ fs, static_cast<juce::uint32> (maximumBlock), static_cast<juce::uint32> (numChannels) });

    inputGain.prepare ({ fs, static_cast<juce::uint32> (maximumBlock), static_cast<juce::uint32> (numChannels) });
    inputGain.setRampDurationSeconds (gainRampSeconds);

    const juce::dsp::ProcessSpec oversampledSpec { static_cast<double> (fsx),
                                                   static_cast<juce::uint32> (maximumBlock) * static_cast<juce::uint32> (wetOversampler->getOversamplingFactor()),
                                                   static_cast<juce::uint32> (numChannels) };

    for (auto* gain : { &outputGain, &dryGain, &wetGain, &boomGain })
    {
        gain->prepare (oversampledSpec);
        gain->setRampDurationSeconds (gainRampSeconds);
    }

    highBandBuffer.setSize (juce::jmax (channelsForStereo, numChannels), maximumBlock, false, false, true);

    for (auto& follower : levelFollowers)
    {
        if (follower == nullptr)
            follower = std::make_unique<LevelFollower> (meterReleaseSeconds);

        follower->prepare (fsx);
    }
}

void DazazizidAudioProcessor::releaseResources()
{
    resetFilterStates();
    boomLadder.reset();
}

void DazazizidAudioProcessor::resetFilterStates()
{
    for (auto* pair : { &thumpPeak, &thumpDip, &mudCutHighPass, &airShelf, &widthLowPass, &widthHighPass })
        for (auto& filter : *pair)
            filter.reset();
}

double DazazizidAudioProcessor::rateForRepreparation() const
{
    if (preparedSampleRate > 0.0)
        return preparedSampleRate;

    return getSampleRate() > 0.0 ? getSampleRate() : constructionRate;
}

//==============================================================================
void DazazizidAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const auto numSamples = buffer.getNumSamples();

    for (auto channel = getTotalNumInputChannels(); channel < juce::jmin (getTotalNumOutputChannels(), buffer.getNumChannels()); ++channel)
        buffer.clear (channel, 0, numSamples);

    if (parameters->oversamplingIndex() != currentOversamplingIndex)
        prepareToPlay (rateForRepreparation(), juce::jmax (largestAnnouncedBlockSize, numSamples));

    if (parameters->isMainPowerOn())
        return;

    const auto numChannels = juce::jmin (buffer.getNumChannels(), preparedChannels);

    if (numSamples == 0 || numChannels == 0)
        return;

    // Blocks longer than the oversamplers were built for run as consecutive shorter blocks.
    for (int start = 0; start < numSamples; start += preparedBlockSize)
    {
        juce::AudioBuffer<float> slice (buffer.getArrayOfWritePointers(), numChannels, start,
                                        juce::jmin (preparedBlockSize, numSamples - start));
        processSlice (slice);
    }
}

void DazazizidAudioProcessor::processSlice (juce::AudioBuffer<float>& buffer)
{
    const auto settings = parameters->read();
    const auto stereo = buffer.getNumChannels() >= channelsForStereo;
    const auto factor = wetOversampler->getOversamplingFactor();

    applyBlockSettings (settings, preparedSampleRate * static_cast<double> (factor));
    juce::dsp::AudioBlock<float> hostBlock (buffer);
    applyGain (inputGain, hostBlock);
    replaceNonFiniteSamples (buffer);

    const auto channels = static_cast<size_t> (buffer.getNumChannels());
    auto wet = wetOversampler->processSamplesUp (hostBlock).getSubsetChannelBlock (0, channels);
    auto boom = boomOversampler->processSamplesUp (hostBlock).getSubsetChannelBlock (0, channels);
    auto dry = dryOversampler->processSamplesUp (hostBlock).getSubsetChannelBlock (0, channels);

    boomLadder.process (juce::dsp::ProcessContextReplacing<float> (boom));
    applyGain (boomGain, boom);

    runWetChain (wet, stereo, settings);
    addBlock (wet, boom);

    applyGain (dryGain, dry);
    applyGain (wetGain, wet);
    applyGain (outputGain, wet);
    addBlock (wet, dry);

    wetOversampler->processSamplesDown (hostBlock);

    if (stereo)
        applyWidth (buffer, settings.width);

    publishLevels (wet, stereo);

    // Non-finite input leaves NaN in every recursive state it passes. It always reaches the
    // block's last samples, so looking there once per block is enough to start afresh.
    if (! lastSamplesAreFinite (buffer))
    {
        recoverFromNonFiniteAudio (stereo);
        buffer.clear();
    }
}

void DazazizidAudioProcessor::replaceNonFiniteSamples (juce::AudioBuffer<float>& buffer)
{
    // NaN and infinity, from the host's audio or a broken gain, would otherwise reach the
    // ladder's lookup table as an index. The scan looks at exponent bits only, so it
    // vectorises and costs next to nothing per block.
    constexpr std::uint32_t exponentBits = 0x7f800000u;

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        auto* samples = buffer.getWritePointer (channel);
        std::uint32_t largestExponent = 0;

        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            std::uint32_t bits;
            std::memcpy (&bits, samples + i, sizeof (bits));
            largestExponent = juce::jmax (largestExponent, bits & exponentBits);
        }

        if (largestExponent == exponentBits)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                if (! std::isfinite (samples[i]))
                    samples[i] = 0.0f;
    }
}

bool DazazizidAudioProcessor::lastSamplesAreFinite (const juce::AudioBuffer<float>& buffer)
{
    const auto last = buffer.getNumSamples() - 1;

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        if (! std::isfinite (buffer.getSample (channel, last)))
            return false;

    return true;
}

void DazazizidAudioProcessor::recoverFromNonFiniteAudio (bool stereo)
{
    for (auto* oversampler : { wetOversampler.get(), boomOversampler.get(), dryOversampler.get() })
        oversampler->reset();

    resetFilterStates();

    boomLadder.reset();
    vca.reset();
    fet.reset();

    for (auto& follower : levelFollowers)
        follower->prepare (follower->sampleRate);

    meterValues[5].store (0.0f);

    if (stereo)
        meterValues[7].store (0.0f);
}

void DazazizidAudioProcessor::applyBlockSettings (const ChainSettings& settings, double designRate)
{
    dryGain.setGainLinear (1.0f - settings.wetShare);
    wetGain.setGainLinear (settings.wetShare);
    inputGain.setGainDecibels (settings.inputGainDb);

    CompressorSettings::applyPop (vca, settings.pop);
    CompressorSettings::applyCrush (fet, settings.crush);

    outputGain.setGainDecibels (settings.outputGainDb);
    boomGain.setGainDecibels (settings.boomDb);

    // The one place where the per-slice filter designs are made, all at the oversampled rate.
    const auto thump = settings.thump;
    assignDesign (thumpPeak, ArrayCoefficients::makePeakFilter (designRate, thumpPeakHz (thump), thumpPeakQ (thump), thump));
    assignDesign (thumpDip, ArrayCoefficients::makePeakFilter (designRate, thumpDipHz, thumpDipQ, 1.0f / thump));
    boomLadder.setCutoffFrequencyHz (boomCutoffHz);
    boomLadder.setResonance (boomResonance);
    assignDesign (mudCutHighPass, ArrayCoefficients::makeHighPass (designRate, settings.mudCutHz));
    const auto airz = settings.airz;
    assignDesign (airShelf, ArrayCoefficients::makeHighShelf (designRate, airCornerHz (airz, designRate), airShelfQ (airz), airz));
}

void DazazizidAudioProcessor::runWetChain (juce::dsp::AudioBlock<float>& wet, bool stereo, const ChainSettings& settings)
{
    const auto drive = settings.heat;
    const auto h1h2 = settings.h1h2;
    const auto heatOn = drive > heatOffDrive;
    const auto heat = [drive, h1h2] (float x) { return h1h2 ? HeatCurve::h1h2 (x, drive) : HeatCurve::classic (x, drive); };
    const auto numSamples = wet.getNumSamples();

    if (stereo)
    {
        auto* left = wet.getChannelPointer (0);
        auto* right = wet.getChannelPointer (1);

        for (size_t i = 0; i < numSamples; ++i)
        {
            auto l = mudCutHighPass[0].processSample (left[i]);
            auto r = mudCutHighPass[1].processSample (right[i]);

            if (heatOn)
            {
                l = heat (l);
                r = heat (r);
            }

            vca.setSidechainEnabled (false);
            vca.processStereo (l, r, 0.0f);
            fet.processStereo (l, r, 0.0f);

            l = thumpPeak[0].processSample (l);
            r = thumpPeak[1].processSample (r);
            l = thumpDip[0].processSample (l);
            r = thumpDip[1].processSample (r);
            left[i] = airShelf[0].processSample (l);
            right[i] = airShelf[1].processSample (r);
        }

        return;
    }

    auto* samples = wet.getChannelPointer (0);

    for (size_t i = 0; i < numSamples; ++i)
    {
        auto x = mudCutHighPass[0].processSample (samples[i]);

        if (heatOn)
            x = heat (x);

        vca.setSidechainEnabled (false);
        vca.processSample (x, 0.0f);
        fet.processSample (x, 0.0f);

        if (settings.thump > thumpFlat)
            x = thumpPeak[0].processSample (x);

        x = thumpDip[0].processSample (x);
        samples[i] = airShelf[0].processSample (x);
    }
}

void DazazizidAudioProcessor::applyWidth (juce::AudioBuffer<float>& buffer, float width)
{
    const auto numSamples = buffer.getNumSamples();
    highBandBuffer.makeCopyOf (buffer, true);

    for (int channel = 0; channel < channelsForStereo; ++channel)
    {
        juce::dsp::AudioBlock<float> low (buffer.getArrayOfWritePointers() + channel, 1, static_cast<size_t> (numSamples));
        juce::dsp::AudioBlock<float> high (highBandBuffer.getArrayOfWritePointers() + channel, 1, static_cast<size_t> (numSamples));
        widthLowPass[static_cast<size_t> (channel)].process (juce::dsp::ProcessContextReplacing<float> (low));
        widthHighPass[static_cast<size_t> (channel)].process (juce::dsp::ProcessContextReplacing<float> (high));
    }

    const auto spread = [numSamples] (float* left, float* right, float sideGain)
    {
        for (int i = 0; i < numSamples; ++i)
        {
            const auto mid = left[i] + right[i];
            const auto side = (left[i] - right[i]) * sideGain;
            left[i] = (mid + side) * 0.5f;
            right[i] = (mid - side) * 0.5f;
        }
    };

    spread (buffer.getWritePointer (0), buffer.getWritePointer (1), 2.0f * juce::jmin (juce::jmax (width, 0.0f), 0.5f));
    spread (highBandBuffer.getWritePointer (0), highBandBuffer.getWritePointer (1), 2.0f * juce::jmin (juce::jmax (width, 0.0f), 1.0f));

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        buffer.addFrom (channel, 0, highBandBuffer, channel, 0, numSamples);
}

void DazazizidAudioProcessor::publishLevels (const juce::dsp::AudioBlock<float>& mixed, bool stereo)
{
    auto& left = *levelFollowers[0];
    auto& right = *levelFollowers[1];

    for (size_t i = 0; i < mixed.getNumSamples(); ++i)
    {
        meterValues[5].store (left.process (std::abs (mixed.getSample (0, static_cast<int> (i)))));

        if (stereo)
            meterValues[7].store (right.process (std::abs (mixed.getSample (1, static_cast<int> (i)))));
    }
}

//==============================================================================
double DazazizidAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool DazazizidAudioProcessor::acceptsMidi() const { return false; }
bool DazazizidAudioProcessor::producesMidi() const { return false; }

juce::AudioProcessorEditor* DazazizidAudioProcessor::createEditor()
{
    return new DazazizidAudioProcessorEditor (*this);
}

bool DazazizidAudioProcessor::hasEditor() const { return true; }

int DazazizidAudioProcessor::getNumPrograms() { return 1; }
int DazazizidAudioProcessor::getCurrentProgram() { return 0; }
void DazazizidAudioProcessor::setCurrentProgram (int) {}
const juce::String DazazizidAudioProcessor::getProgramName (int) { return {}; }
void DazazizidAudioProcessor::changeProgramName (int, const juce::String&) {}

//==============================================================================
void DazazizidAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // copyState takes the state's lock and flushes pending parameter values first, so a host
    // saving from its own thread never writes a tree that the message thread is changing.
    juce::MemoryOutputStream stream (destData, false);
    apvts->copyState().writeToStream (stream);
}

void DazazizidAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto size = static_cast<size_t> (juce::jmax (0, sizeInBytes));

    // Damaged project or preset data is ignored rather than half-read.
    if (! ValueTreeStreamValidator::isComplete (data, size))
        return;

    juce::MemoryInputStream stream (data, size, false);
    auto tree = juce::ValueTree::readFromStream (stream);

    if (! tree.isValid())
        return;

    keepNonFiniteValuesOut (tree);
    apvts->replaceState (tree);
}

void DazazizidAudioProcessor::keepNonFiniteValuesOut (juce::ValueTree& tree) const
{
    // A NaN or infinite value would pass straight into the chain's recursive states; such a
    // parameter keeps the value it has instead.
    for (auto child : tree)
    {
        if (! child.hasProperty ("value"))
            continue;

        if (auto* parameter = apvts->getParameter (child.getProperty ("id").toString()))
            if (! std::isfinite (static_cast<float> (child.getProperty ("value"))))
                child.setProperty ("value", parameter->convertFrom0to1 (parameter->getValue()), nullptr);
    }
}

bool DazazizidAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto mainOutput = layouts.getMainOutputChannelSet();

    if (mainOutput != juce::AudioChannelSet::mono() && mainOutput != juce::AudioChannelSet::stereo())
        return false;

    return layouts.getMainInputChannelSet() == mainOutput;
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new DazazizidAudioProcessor();
}
