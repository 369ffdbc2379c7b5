// The processor's preparation and its signal chain; the shell and the state are in
// DazazizidAudioProcessor.cpp.
#include "processor/DazazizidAudioProcessor.h"

#include "processor/ChainConstants.h"
#include "processor/CompressorSettings.h"
#include "processor/FilterDesigns.h"
#include "processor/HeatCurve.h"
#include "processor/NonFiniteGuard.h"

namespace
{
using namespace ChainConstants;

constexpr int channelsForStereo = 2;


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
} // namespace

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
    latencyDelay.prepare (numChannels, getLatencySamples());

    const auto fsx = static_cast<float> (wetOversampler->getOversamplingFactor()) * static_cast<float> (fs);

    resetFilterStates();

    // Deliberate, not a slip: every block writes other compressor settings again. The models
    // smooth ratio, threshold and gains, and these are the values they glide from.
    vca.prepare (fsx);
    vca.setSidechainEnabled (false);
    vca.setAttack (preparedVcaAttackMs);
    vca.setRatio (preparedVcaRatio);
    vca.setAutoRelease (false);
    vca.setRelease (preparedVcaReleaseMs);
    vca.setMakeupGain (preparedVcaMakeupGain);

    fet.prepare (fsx);
    fet.setSidechainEnabled (false);
    fet.setAttack (preparedFetAttackMs);
    fet.setRatio (preparedFetRatio);
    fet.setSaturation (preparedFetSaturation);
    fet.setRelease (preparedFetReleaseMs);
    fet.setInputGain (preparedFetInputGain);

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
    for (auto* pair : { &thumpPeak, &thumpDip, &mudCutHighPass, &airShelf })
        pair->reset();

    for (auto* pair : { &widthLowPass, &widthHighPass })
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
void DazazizidAudioProcessor::startBlock (juce::AudioBuffer<float>& buffer)
{
    const auto numSamples = buffer.getNumSamples();

    for (auto channel = getTotalNumInputChannels(); channel < juce::jmin (getTotalNumOutputChannels(), buffer.getNumChannels()); ++channel)
        buffer.clear (channel, 0, numSamples);

    // Deliberate, not a slip: a change of "os" re-prepares here, on the audio thread, as the
    // oversamplers can only be rebuilt between blocks.
    if (parameters->oversamplingIndex() != currentOversamplingIndex)
        prepareToPlay (rateForRepreparation(), juce::jmax (largestAnnouncedBlockSize, numSamples));
}

void DazazizidAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    startBlock (buffer);
    latencyDelay.process (buffer);
}

void DazazizidAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const auto numSamples = buffer.getNumSamples();
    startBlock (buffer);

    // Switched off, the chain keeps its states and the input comes out as late as the chain's would.
    if (parameters->isMainPowerOn())
    {
        latencyDelay.process (buffer);
        return;
    }

    latencyDelay.push (buffer);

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
    NonFiniteGuard::replaceNonFiniteSamples (buffer);

    const auto channels = static_cast<size_t> (buffer.getNumChannels());
    auto wet = wetOversampler->processSamplesUp (hostBlock).getSubsetChannelBlock (0, channels);
    auto boom = boomOversampler->processSamplesUp (hostBlock).getSubsetChannelBlock (0, channels);
    auto dry = dryOversampler->processSamplesUp (hostBlock).getSubsetChannelBlock (0, channels);

    boomLadder.process (juce::dsp::ProcessContextReplacing<float> (boom));
    applyGain (boomGain, boom);

    if (stereo)
        runWetChain<2> (wet, settings);
    else
        runWetChain<1> (wet, settings);

    addBlock (wet, boom);

    applyGain (dryGain, dry);
    applyGain (wetGain, wet);
    // Deliberate, not a slip: Output Gain scales the wet path (with the Boom), never the dry one.
    applyGain (outputGain, wet);
    addBlock (wet, dry);

    wetOversampler->processSamplesDown (hostBlock);

    if (stereo)
        applyWidth (buffer, settings.width);

    publishLevels (wet, stereo);

    // Non-finite input leaves NaN in every recursive state it passes; once it shows in the
    // block's last samples, the chain starts afresh.
    if (! NonFiniteGuard::lastSamplesAreFinite (buffer))
    {
        recoverFromNonFiniteAudio (stereo);
        buffer.clear();
    }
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
    thumpPeak.setDesign (FilterDesigns::thumpPeak (designRate, thump));
    thumpDip.setDesign (FilterDesigns::thumpDip (designRate, thump));
    boomLadder.setCutoffFrequencyHz (boomCutoffHz);
    boomLadder.setResonance (boomResonance);
    mudCutHighPass.setDesign (FilterDesigns::mudCut (designRate, settings.mudCutHz));
    const auto airz = settings.airz;
    airShelf.setDesign (FilterDesigns::airShelf (designRate, airz));
}

template <size_t numChannels>
void DazazizidAudioProcessor::runWetChain (juce::dsp::AudioBlock<float>& wet, const ChainSettings& settings)
{
    static_assert (numChannels == 1 || numChannels == 2);

    const auto drive = settings.heat;
    const auto h1h2 = settings.h1h2;
    const auto heatOn = drive > heatOffDrive;

    // Deliberate, not a slip: mono skips the flat Thump peak, stereo always runs it.
    const auto thumpPeakOn = numChannels == 2 || settings.thump > thumpFlat;

    // The stage order, once for both forms: mud cut and Heat, the compressors, Thump and Airz.
    // Each channel runs as a scalar of its own: vectorised across the pair, the compiler rounded
    // the classic Heat curve differently and the output changed in its last bits.
    const auto beforeCompressors = [&] (size_t channel, float x)
    {
        x = mudCutHighPass.processSample (channel, x);
        return heatOn ? (h1h2 ? HeatCurve::h1h2 (x, drive) : HeatCurve::classic (x, drive)) : x;
    };

    const auto afterCompressors = [&] (size_t channel, float x)
    {
        if (thumpPeakOn)
            x = thumpPeak.processSample (channel, x);

        x = thumpDip.processSample (channel, x);
        return airShelf.processSample (channel, x);
    };

    auto* left = wet.getChannelPointer (0);
    auto* right = wet.getChannelPointer (numChannels - 1);

    for (size_t i = 0; i < wet.getNumSamples(); ++i)
    {
        auto l = beforeCompressors (0, left[i]);
        vca.setSidechainEnabled (false);

        if constexpr (numChannels == 2)
        {
            auto r = beforeCompressors (1, right[i]);
            vca.processStereo (l, r, 0.0f);
            fet.processStereo (l, r, 0.0f);
            right[i] = afterCompressors (1, r);
        }
        else
        {
            vca.processSample (l, 0.0f);
            fet.processSample (l, 0.0f);
        }

        left[i] = afterCompressors (0, l);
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
