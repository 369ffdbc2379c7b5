// The processor's shell: construction, the host's small questions, the editor and the state.
// Preparation and the signal chain are in DazazizidAudioProcessorChain.cpp.
#include "processor/DazazizidAudioProcessor.h"

#include "editor/DazazizidAudioProcessorEditor.h"
#include "presets/ProcessorPresetManager.h"
#include "processor/ChainConstants.h"
#include "processor/ValueTreeStreamValidator.h"

namespace
{
using Coefficients = juce::dsp::IIR::Coefficients<float>;
using DoubleDesigns = juce::dsp::IIR::ArrayCoefficients<double>;

template <typename MakeCoefficients>
DazazizidAudioProcessor::FilterPair makeFilterPair (MakeCoefficients make)
{
    return { DazazizidAudioProcessor::Filter (make()), DazazizidAudioProcessor::Filter (make()) };
}
} // namespace

//==============================================================================
// The chain's filters start from unity (or near-unity) designs that every block replaces.
// Deliberate, not a slip: the width split keeps its 44.1 kHz design at every host rate.
DazazizidAudioProcessor::DazazizidAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      thumpPeak (DoubleDesigns::makePeakFilter (ChainConstants::constructionRate, 20.0, 1.0, 1.0)),
      mudCutHighPass (DoubleDesigns::makeHighPass (ChainConstants::constructionRate, 20.0, juce::MathConstants<double>::sqrt2 / 2.0)),
      airShelf (DoubleDesigns::makeHighShelf (ChainConstants::constructionRate, 12.0, 1.0, 1.0)),
      thumpDip (DoubleDesigns::makePeakFilter (ChainConstants::constructionRate, 20.0, 1.0, 1.0)),
      widthLowPass (makeFilterPair ([] { return Coefficients::makeFirstOrderLowPass (ChainConstants::constructionRate, ChainConstants::widthSplitHz); })),
      widthHighPass (makeFilterPair ([] { return Coefficients::makeFirstOrderHighPass (ChainConstants::constructionRate, ChainConstants::widthSplitHz); }))
{
    apvts = std::make_unique<juce::AudioProcessorValueTreeState> (*this, nullptr, "Vorsk2", createParameterLayout());
    parameters = std::make_unique<ChainSettings::Source> (*apvts);
    presetManager = std::make_unique<ProcessorPresetManager> (*this, *apvts, ProcessorPresetManager::settlePresetFolder());
}

DazazizidAudioProcessor::~DazazizidAudioProcessor() = default;

const juce::String DazazizidAudioProcessor::getName() const { return "Vorsk2"; }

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
