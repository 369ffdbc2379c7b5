#pragma once

#include "processor/ChainConstants.h"
#include "processor/DoubleFilterPair.h"

/** The designs of the filters that run at the oversampled rate, from the knobs' values in their
    units. The arguments are worked out in single precision; only the designs are double, where
    low corners at high rates keep their poles inside the unit circle. */
namespace FilterDesigns
{
using Designs = juce::dsp::IIR::ArrayCoefficients<double>;

inline double widen (float value) { return static_cast<double> (value); }

inline DoubleFilterPair::Design mudCut (double designRate, float cornerHz)
{
    return Designs::makeHighPass (designRate, widen (cornerHz));
}

inline DoubleFilterPair::Design thumpPeak (double designRate, float thump)
{
    using namespace ChainConstants;
    return Designs::makePeakFilter (designRate, widen (thumpPeakHz (thump)), widen (thumpPeakQ (thump)), widen (thump));
}

inline DoubleFilterPair::Design thumpDip (double designRate, float thump)
{
    using namespace ChainConstants;
    return Designs::makePeakFilter (designRate, widen (thumpDipHz), widen (thumpDipQ), widen (1.0f / thump));
}

inline DoubleFilterPair::Design airShelf (double designRate, float airz)
{
    using namespace ChainConstants;
    return Designs::makeHighShelf (designRate, widen (airCornerHz (airz, designRate)), widen (airShelfQ (airz)), widen (airz));
}
} // namespace FilterDesigns
