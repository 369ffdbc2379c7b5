#pragma once

#include "Processor.h"
#include "VcaState.h"

#include <memory>

namespace QRCompEngine::Compressor
{

/** VCA-style feed-forward compressor with smoothed threshold, ratio and make-up gain and an
    optional program-dependent release driven by the crest factor of the detector signal. */
template <typename SampleType>
class Vca final : public Processor<SampleType>
{
public:
    Vca();
    ~Vca() override;

    void prepare (float sampleRate) override;
    void processStereo (SampleType& left, SampleType& right, SampleType sidechain) override;
    void setSidechainEnabled (bool enabled) override;

    /** Puts the running state back to how construction left it, keeping the rate: the way
        out after non-finite audio has reached the envelopes. Settings need setting again. */
    void reset();

    // Time setters use the stored rate, so call them after prepare().
    void setAttack (float milliseconds);
    void setRelease (float milliseconds);
    void setSlowRelease (float milliseconds);
    void setRatio (float newRatio);
    void setThreshold (float decibels);
    void setAutoRelease (bool enabled);
    void setMakeupGain (float linearGain);

    /** Gain reduction applied to the last processed pair in dB, 0 or below. */
    float getGainReductionDb() const noexcept { return state->gainReductionDb; }

    const VcaState& getState() const noexcept { return *state; }

private:
    // Allocated once here so processing never touches the heap.
    std::unique_ptr<VcaState> state;
};

extern template class Vca<float>;

} // namespace QRCompEngine::Compressor
