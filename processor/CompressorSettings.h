#pragma once

#include "processor/QRCompEngine/Fet.h"
#include "processor/QRCompEngine/Vca.h"

#include <cmath>

/** What the chain gives its two compressors before every block, from the Pop and Crush knobs. */
struct CompressorSettings
{
    /** Pop sets the VCA model's threshold to -pop dB; the make-up falls from +1 dB to about 0 dB
        as Pop rises through 0 and is back at +1 dB at Pop 3. */
    static void applyPop (QRCompEngine::Compressor::Vca<float>& vca, float pop)
    {
        vca.setRatio (4.0f);
        vca.setAttack (30.0f);
        vca.setAutoRelease (true);
        vca.setRelease (100.0f);
        vca.setSlowRelease (2400.0f);
        vca.setThreshold (-pop);
        vca.setMakeupGain (pop > 0.0f ? std::pow (10.0f, pop / 60.0f) : 1.1220185f);
    }

    /** Crush drives the FET model's fixed threshold with (crush - 1) dB of input gain. */
    static void applyCrush (QRCompEngine::Compressor::Fet<float>& fet, float crush)
    {
        fet.setSidechainEnabled (false);
        fet.setAttack (0.95f);
        fet.setRatio (16.0f);
        fet.setSaturation (1.0f);
        fet.setRelease (925.0f);
        fet.setInputGain (std::pow (10.0f, (crush - 1.0f) / 20.0f));
    }
};
