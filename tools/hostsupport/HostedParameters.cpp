/*
 * Maps the plug-in's ids and host-visible names to parameter indices, and turns text values into
 * normalised parameter values. The two static lists run in parallel, so an id and its name share
 * an index, and that index is also the plug-in's parameter index. checkLayout confirms that
 * pairing on the live plug-in before find, set or currentText are relied on. set resolves the
 * parameter with find, converts the text through normalisedValueFor, and only then pushes the
 * value to the plug-in, so a rejected value leaves the parameter unchanged.
 */
#include "HostedParameters.h"

#include <cmath>
#include <cstdlib>

namespace
{
// Above this many steps a parameter is treated as continuous rather than as a list of choices.
constexpr int maximumChoiceCount = 128;

// Accepts only text that is wholly one finite number after trimming. "-3.5" passes; "4x" fails
// because strtod stops at the x; "inf" or "nan" fail the finiteness test.
bool parseNumber (const juce::String& text, double& number)
{
    const auto trimmed = text.trim();

    if (trimmed.isEmpty())
        return false;

    const auto* start = trimmed.toRawUTF8();
    char* end = nullptr;
    number = std::strtod (start, &end);
    return end != start && *end == 0 && std::isfinite (number);
}

juce::String joined (const juce::StringArray& items)
{
    return items.joinIntoString (", ");
}
} // namespace

HostedParameters::HostedParameters (juce::AudioProcessor& hostedPlugin) : plugin (hostedPlugin) {}

const juce::StringArray& HostedParameters::ids()
{
    // Order matters: position n here must be the plug-in's parameter n, and must line up with
    // position n in names().
    static const juce::StringArray layoutIds { "knob1", "knob2", "knob3", "knob4", "knob5", "knob6", "knob7",
                                               "knob8", "knob9", "knob10", "knob11", "H1H2 power", "poweR power", "os" };
    return layoutIds;
}

const juce::StringArray& HostedParameters::names()
{
    static const juce::StringArray layoutNames { "Wet/Dry", "Input Gain", "Mud Cut", "Heat", "Pop", "Crush",
                                                 "Output Gain", "Boom", "Thump", "Airz", "Width",
                                                 "H1H2 Power", "Main Power", "OverSampling" };
    return layoutNames;
}

juce::Result HostedParameters::checkLayout() const
{
    const auto& parameters = plugin.getParameters();

    // Extra parameters after the listed ones are allowed; only the first ids().size() are checked.
    if (parameters.size() < ids().size())
        return juce::Result::fail ("the plug-in shows " + juce::String (parameters.size()) + " parameters, expected at least "
                                   + juce::String (ids().size()));

    for (int index = 0; index < ids().size(); ++index)
    {
        const auto shown = parameters[index]->getName (128);

        // The comparison is exact and case-sensitive, so a renamed or reordered parameter fails
        // here.
        if (shown != names()[index])
            return juce::Result::fail ("the plug-in shows \"" + shown + "\" at parameter index " + juce::String (index)
                                       + ", expected \"" + names()[index] + "\"");
    }

    return juce::Result::ok();
}

juce::AudioProcessorParameter* HostedParameters::find (const juce::String& idOrName) const
{
    // Ids match case-sensitively and names match ignoring case, so "wet/dry" finds index 0.
    auto index = ids().indexOf (idOrName);

    if (index < 0)
        index = names().indexOf (idOrName, true);

    const auto& parameters = plugin.getParameters();
    // Also yields nullptr for a known id whose index the plug-in's parameter list does not reach.
    return juce::isPositiveAndBelow (index, parameters.size()) ? parameters[index] : nullptr;
}

juce::String HostedParameters::describe (const juce::String& idOrName)
{
    auto index = ids().indexOf (idOrName);

    if (index < 0)
        index = names().indexOf (idOrName, true);

    // Unknown input comes back unchanged, so messages still name what the user typed.
    return index < 0 ? idOrName : ids()[index] + " (" + names()[index] + ")";
}

juce::Result HostedParameters::set (const juce::String& idOrName, const juce::String& value)
{
    auto* parameter = find (idOrName);

    if (parameter == nullptr)
        return juce::Result::fail ("unknown parameter \"" + idOrName + "\" (known: " + joined (ids()) + ")");

    float normalised = 0.0f;
    const auto converted = normalisedValueFor (*parameter, value, normalised);

    if (converted.failed())
        return juce::Result::fail ("value \"" + value + "\" for " + describe (idOrName) + " " + converted.getErrorMessage());

    // Reached only after a successful conversion, so a bad value never moves the parameter.
    parameter->setValueNotifyingHost (normalised);
    return juce::Result::ok();
}

juce::String HostedParameters::currentText (const juce::String& idOrName) const
{
    if (auto* parameter = find (idOrName))
        return parameter->getText (parameter->getValue(), 64);

    return {};
}

juce::Result HostedParameters::normalisedValueFor (const juce::AudioProcessorParameter& parameter,
                                                   const juce::String& value,
                                                   float& normalised)
{
    const auto numSteps = parameter.getNumSteps();
    double number = 0.0;
    const auto isNumber = parseNumber (value, number);

    // Only discrete parameters with 2 to maximumChoiceCount steps are treated as choices. Anything
    // else, including a discrete one with more steps, falls through to the numeric range check.
    if (parameter.isDiscrete() && numSteps >= 2 && numSteps <= maximumChoiceCount)
    {
        // A host only sees a choice's texts, one per step of the normalised range.
        const auto lastIndex = numSteps - 1;
        juce::StringArray choices;

        for (int index = 0; index <= lastIndex; ++index)
            choices.add (parameter.getText ((float) index / (float) lastIndex, 64));

        // The text match comes first and ignores case, so a choice whose text is itself a digit is
        // taken by its text before the index rule below.
        auto chosen = choices.indexOf (value.trim(), true);

        // Switch words apply only to two-step parameters: "yes" selects step 1 and "no" selects
        // step 0.
        if (chosen < 0 && numSteps == 2)
        {
            if (juce::StringArray { "on", "true", "yes" }.contains (value.trim(), true))
                chosen = 1;
            else if (juce::StringArray { "off", "false", "no" }.contains (value.trim(), true))
                chosen = 0;
        }

        // Example with 4 steps: "2" gives index 2 and a normalised value of 2/3, while "2.5" or
        // "4" is rejected.
        if (chosen < 0 && isNumber && number == std::floor (number) && number >= 0.0 && number <= lastIndex)
            chosen = (int) number;

        if (chosen < 0)
            return juce::Result::fail ("is out of range: expected one of " + joined (choices) + " or an index from 0 to "
                                       + juce::String (lastIndex));

        normalised = (float) chosen / (float) lastIndex;
        return juce::Result::ok();
    }

    if (! isNumber)
        return juce::Result::fail ("is not a number");

    double lowest = 0.0, highest = 0.0;

    // The range ends come from the plug-in's own text at 0 and 1. Texts that carry units make
    // parseNumber fail, so no value can be checked.
    if (! parseNumber (parameter.getText (0.0f, 64), lowest) || ! parseNumber (parameter.getText (1.0f, 64), highest))
        return juce::Result::fail ("cannot be checked: the plug-in does not show this parameter's range as numbers");

    // The ends are shown rounded to the parameter's step, so allow for that rounding.
    const auto tolerance = std::abs (highest - lowest) * 1.0e-6;

    // For a range of -24 to 24 the tolerance is 0.000048, so 24.00004 is still accepted. jmin and
    // jmax allow the ends to come in either order.
    if (number < juce::jmin (lowest, highest) - tolerance || number > juce::jmax (lowest, highest) + tolerance)
        return juce::Result::fail ("is out of range: expected " + parameter.getText (0.0f, 64) + " to " + parameter.getText (1.0f, 64));

    // Only the plug-in knows its range's skew, so it converts the value.
    normalised = juce::jlimit (0.0f, 1.0f, parameter.getValueForText (juce::String (number)));
    return juce::Result::ok();
}
