#pragma once

#include "FetState.h"
#include "Processor.h"

#include <memory>

namespace QRCompEngine::Compressor
{

/** FET-style compressor: fixed -12 dB threshold driven by the input gain, fast envelope,
    and a tanh saturation that is blended in as the gain reduction grows. */
template <typename SampleType>
class Fet final : public Processor<SampleType>
{
public:
    Fet();
    ~Fet() override;

    void prepare (float sampleRate) override;
    void processStereo (SampleType& left, SampleType& right, SampleType sidechain) override;
    void setSidechainEnabled (bool enabled) override;

    /** Puts the running state back to how construction left it, keeping the rate: the way
        out after non-finite audio has reached the envelopes. Settings need setting again. */
    void reset();

    // Time setters use the stored rate, so call them after prepare().
    void setAttack (float milliseconds);
    void setRelease (float milliseconds);
    void setRatio (float newRatio);
    void setSaturation (float amount);
    void setInputGain (float linearGain);

    /** Gain reduction of the last processed pair in dB, 0 or below. */
    float getGainReductionDb() const noexcept { return state->gainReductionDb; }

    const FetState& getState() const noexcept { return *state; }

private:
    // Allocated once here so processing never touches the heap.
    std::unique_ptr<FetState> state;
};

extern template class Fet<float>;

} // namespace QRCompEngine::Compressor
