#pragma once

#include <array>

/** The parameters' identifiers. Hosts store sessions and automation against these strings and
    preset files carry them, so their values must never change. */
namespace ParameterIds
{
inline constexpr const char* wetDry = "knob1";
inline constexpr const char* inputGain = "knob2";
inline constexpr const char* mudCut = "knob3";
inline constexpr const char* heat = "knob4";
inline constexpr const char* pop = "knob5";
inline constexpr const char* crush = "knob6";
inline constexpr const char* outputGain = "knob7";
inline constexpr const char* boom = "knob8";
inline constexpr const char* thump = "knob9";
inline constexpr const char* airz = "knob10";
inline constexpr const char* width = "knob11";

/** Selects the second Heat curve. */
inline constexpr const char* h1h2 = "H1H2 power";

/** "Main Power": while it is on, the processor leaves the audio untouched. */
inline constexpr const char* mainPower = "poweR power";

/** Oversampling choice: the factor is 2 to the power of its index. */
inline constexpr const char* oversampling = "os";

/** The eleven knobs in the order of the layout, which is the order of the editor's knobs. */
inline constexpr std::array<const char*, 11> knobs { wetDry, inputGain, mudCut, heat, pop, crush,
                                                     outputGain, boom, thump, airz, width };
} // namespace ParameterIds
