#include "processor/DazazizidAudioProcessor.h"

#include "presets/ProcessorPresetManager.h"
#include "processor/ValueTreeStreamValidator.h"

DazazizidAudioProcessor::DazazizidAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    apvts = std::make_unique<juce::AudioProcessorValueTreeState> (*this, nullptr, "Vorsk2", createParameterLayout());
    presetManager = std::make_unique<ProcessorPresetManager> (*this, *apvts, ProcessorPresetManager::settlePresetFolder());
}

DazazizidAudioProcessor::~DazazizidAudioProcessor() = default;

const juce::String DazazizidAudioProcessor::getName() const { return "Vorsk2"; }

void DazazizidAudioProcessor::prepareToPlay (double, int) {}

void DazazizidAudioProcessor::releaseResources() {}

void DazazizidAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    for (auto channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());
}

double DazazizidAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool DazazizidAudioProcessor::acceptsMidi() const { return false; }
bool DazazizidAudioProcessor::producesMidi() const { return false; }

juce::AudioProcessorEditor* DazazizidAudioProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

bool DazazizidAudioProcessor::hasEditor() const { return true; }

int DazazizidAudioProcessor::getNumPrograms() { return 1; }
int DazazizidAudioProcessor::getCurrentProgram() { return 0; }
void DazazizidAudioProcessor::setCurrentProgram (int) {}
const juce::String DazazizidAudioProcessor::getProgramName (int) { return {}; }
void DazazizidAudioProcessor::changeProgramName (int, const juce::String&) {}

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

    if (tree.isValid())
        apvts->replaceState (tree);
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
