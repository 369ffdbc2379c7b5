#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>

/** A left/right pair of second-order IIR filters that share one design and run in double
    precision on float audio.

    At oversampled rates a low corner puts the poles so close to the unit circle that single
    precision cannot place them: a 20 Hz high-pass at 705.6 kHz passes DC or runs away. The
    design and the states are double; each sample is widened on the way in and rounded on the
    way out. */
class DoubleFilterPair
{
public:
    /** An unnormalised design { b0, b1, b2, a0, a1, a2 }, as juce::dsp::IIR::ArrayCoefficients<double> makes it. */
    using Design = std::array<double, 6>;

    explicit DoubleFilterPair (const Design& initialDesign)
        : coefficients (new Coefficients (initialDesign)), filters { Filter (coefficients), Filter (coefficients) }
    {
    }

    /** Copies the design into the coefficients both filters share, so it never allocates. */
    void setDesign (const Design& design) noexcept
    {
        *coefficients = design;
    }

    void reset() noexcept
    {
        for (auto& filter : filters)
            filter.reset();
    }

    /** Filters one sample of channel 0 (left) or 1 (right). */
    float processSample (size_t channel, float sample) noexcept
    {
        return static_cast<float> (filters[channel].processSample (static_cast<double> (sample)));
    }

private:
    using Filter = juce::dsp::IIR::Filter<double>;
    using Coefficients = juce::dsp::IIR::Coefficients<double>;

    Coefficients::Ptr coefficients;
    std::array<Filter, 2> filters;
};
