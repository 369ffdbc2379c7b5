/*
 * Checks how the processor saves and restores its parameter tree. Each test builds processors,
 * sets parameters through the host-facing setter, serialises with getStateInformation and feeds
 * bytes back through setStateInformation. It then compares raw values, tree properties or the
 * bytes themselves. Together the tests fix the saved bytes as exactly the tree's own stream.
 * Restore must accept a readable tree of any non-empty type, and must leave the current state
 * byte-for-byte unchanged for empty, unreadable, truncated or malformed input.
 */
#include "processor/DazazizidAudioProcessor.h"
#include "processor/ParameterIds.h"

#include <gtest/gtest.h>

namespace
{
juce::MemoryBlock stateOf (DazazizidAudioProcessor& processor)
{
    // Starts from an empty block; the test that pre-fills a block shows old contents never survive
    // in the result either way.
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

void setParameter (DazazizidAudioProcessor& processor, const juce::String& id, float value)
{
    // convertTo0to1 maps a value in the parameter's own units to the normalised range the host
    // setter takes, so the settings in these tests can be written in real units.
    auto* parameter = processor.apvts->getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

float rawValue (DazazizidAudioProcessor& processor, const juce::String& id)
{
    // Reads the atomic value in the parameter's own units, the same units setParameter was given,
    // so the two compare directly.
    return processor.apvts->getRawParameterValue (id)->load();
}
} // namespace

TEST (PluginState, RoundTripRestoresParametersAndPresetProperties)
{
    // Fractional values such as 55.125 and 3.25 would show up if restore snapped or rounded
    // anything beyond the 1e-4 tolerance; the fourteen entries match the fourteen children counted
    // in the next test.
    const std::pair<const char*, float> settings[] {
        { ParameterIds::wetDry, 37.5f }, { ParameterIds::inputGain, -6.5f }, { ParameterIds::mudCut, 55.125f }, { ParameterIds::heat, 1.75f },
        { ParameterIds::pop, 12.0f }, { ParameterIds::crush, 3.25f }, { ParameterIds::outputGain, -20.0f }, { ParameterIds::boom, 4.0f },
        { ParameterIds::thump, 2.0f }, { ParameterIds::airz, 2.5f }, { ParameterIds::width, 1.3f },
        { ParameterIds::h1h2, 1.0f }, { ParameterIds::mainPower, 1.0f }, { ParameterIds::oversampling, 2.0f },
    };

    DazazizidAudioProcessor source;
    for (const auto& [id, value] : settings)
        setParameter (source, id, value);

    // The preset properties sit on the tree beside the parameter children, so they travel in the
    // same bytes.
    source.apvts->state.setProperty ("Current_Selected_Preset", "Kick Smash", nullptr);
    source.apvts->state.setProperty ("Preset_Has_Been_Modified", true, nullptr);

    const auto bytes = stateOf (source);

    DazazizidAudioProcessor target;
    target.setStateInformation (bytes.getData(), static_cast<int> (bytes.getSize()));

    for (const auto& [id, value] : settings)
        EXPECT_NEAR (rawValue (target, id), value, 1.0e-4f) << id;

    EXPECT_EQ (target.apvts->state.getProperty ("Current_Selected_Preset").toString(), "Kick Smash");
    EXPECT_TRUE (static_cast<bool> (target.apvts->state.getProperty ("Preset_Has_Been_Modified")));
    // The restored tree keeps the type it was saved with.
    EXPECT_EQ (target.apvts->state.getType().toString(), "Vorsk2");
}

TEST (PluginState, BytesAreExactlyTheTreeWhateverTheBlockHeld)
{
    DazazizidAudioProcessor processor;

    juce::MemoryOutputStream expected;
    processor.apvts->copyState().writeToStream (expected);

    // A large block pre-filled with 0xab: if the state were appended, or written over the start
    // without resizing, the leftover bytes would make the comparison fail.
    juce::MemoryBlock block (100000);
    block.fillWith (0xab);
    processor.getStateInformation (block);

    EXPECT_EQ (block, expected.getMemoryBlock());

    // The tree carries the two preset properties and one child per parameter.
    const auto tree = juce::ValueTree::readFromData (block.getData(), block.getSize());
    EXPECT_EQ (tree.getProperty ("Current_Selected_Preset").toString(), "Default");
    EXPECT_FALSE (static_cast<bool> (tree.getProperty ("Preset_Has_Been_Modified")));
    EXPECT_EQ (tree.getNumChildren(), 14);
    EXPECT_EQ (tree.getChild (0).getType().toString(), "PARAM");
}

TEST (PluginState, UnreadableDataChangesNothing)
{
    DazazizidAudioProcessor processor;
    setParameter (processor, ParameterIds::crush, 7.0f);
    const auto before = stateOf (processor);

    juce::MemoryOutputStream emptyType;
    juce::ValueTree().writeToStream (emptyType); // the bytes of a tree whose type is empty

    const juce::MemoryBlock garbage ("\x13\x37not a tree at all", 19);
    // Half of a real state: a stream that starts well and then ends early.
    const juce::MemoryBlock truncated (before.getData(), before.getSize() / 2);

    // All inputs go to the same processor in turn, so a rejected input must not leave anything
    // behind that shows in the next comparison; the default MemoryBlock covers size zero.
    for (const auto& data : { juce::MemoryBlock(), garbage, truncated, emptyType.getMemoryBlock() })
    {
        processor.setStateInformation (data.getData(), static_cast<int> (data.getSize()));
        EXPECT_EQ (stateOf (processor), before) << "size " << data.getSize();
    }

    // A null pointer with size zero must also keep the state.
    processor.setStateInformation (nullptr, 0);
    EXPECT_EQ (stateOf (processor), before);
}

TEST (PluginState, TreeOfAnotherTypeReplacesTheState)
{
    DazazizidAudioProcessor source;
    setParameter (source, ParameterIds::boom, 10.0f);
    auto tree = source.apvts->copyState();

    // Copies everything but the type, so only the tree type differs from a state this processor
    // made.
    juce::ValueTree foreign ("SomethingElse");
    foreign.copyPropertiesAndChildrenFrom (tree, nullptr);

    juce::MemoryOutputStream bytes;
    foreign.writeToStream (bytes);

    DazazizidAudioProcessor target;
    target.setStateInformation (bytes.getData(), static_cast<int> (bytes.getDataSize()));

    // Restore does not insist on its own tree type: the foreign tree replaces the state, type
    // included, and its parameter children still set the values.
    EXPECT_EQ (target.apvts->state.getType().toString(), "SomethingElse");
    EXPECT_FLOAT_EQ (rawValue (target, ParameterIds::boom), 10.0f);
}

TEST (PluginState, DamagedCountsAndNestingAreRejectedWithoutReading)
{
    // Appends the first byte of each int's storage, so bytes above 0x7f can be written as plain
    // numbers.
    const auto bytes = [] (std::initializer_list<int> values)
    {
        juce::MemoryBlock block;
        for (auto v : values)
            block.append (&v, 1);
        return block;
    };

    // A tree "V" with the given remainder after its type name.
    const auto tree = [&] (std::initializer_list<int> rest)
    {
        auto block = bytes ({ 'V', 0 });
        block.append (bytes (rest).getData(), rest.size());
        return block;
    };

    juce::MemoryBlock deep;
    // The same five-byte group repeated 20000 times; the case is named nesting twenty thousand
    // deep and must be rejected like the others.
    for (int i = 0; i < 20000; ++i)
        deep.append (bytes ({ 'c', 0, 0, 1, 1 }).getData(), 5);

    // Each case names what it damages; every one must leave the saved state exactly as before, so
    // a partial read that applied some properties would fail.
    const std::pair<const char*, juce::MemoryBlock> cases[] {
        { "two billion properties", tree ({ 4, 0xff, 0xff, 0xff, 0x7f }) },
        { "two billion children", tree ({ 0, 4, 0xff, 0xff, 0x7f, 0x7f }) },
        { "negative property count", tree ({ 0x81, 1, 0 }) },
        { "array of two billion vars", tree ({ 1, 1, 'p', 0, 1, 6, 7, 4, 0xff, 0xff, 0xff, 0x7f, 0 }) },
        { "string longer than the data", tree ({ 1, 1, 'p', 0, 4, 0xff, 0xff, 0xff, 0x7f, 5, 'x' }) },
        { "empty property name", tree ({ 1, 1, 0, 1, 5, 1, 1, 2, 3, 4, 0 }) },
        { "integer of the wrong size", tree ({ 1, 1, 'p', 0, 1, 3, 1, 1, 2, 0 }) },
        { "child with an empty type", tree ({ 0, 1, 1, 0, 0, 0 }) },
        { "nesting twenty thousand deep", deep },
    };

    DazazizidAudioProcessor processor;
    const auto before = stateOf (processor);

    for (const auto& [name, data] : cases)
    {
        processor.setStateInformation (data.getData(), static_cast<int> (data.getSize()));
        EXPECT_EQ (stateOf (processor), before) << name;
    }

    // The same shapes with honest counts are read.
    const auto honest = tree ({ 1, 2, 'p', 0, 1, 5, 1, 7, 0, 0, 0, 'q', 0, 1, 1, 2, 0 });
    // Being accepted shows that the rejections come from the damaged counts and nesting, not from
    // the short hand-built form or the type V.
    processor.setStateInformation (honest.getData(), static_cast<int> (honest.getSize()));
    EXPECT_EQ (processor.apvts->state.getType().toString(), "V");
    EXPECT_EQ (static_cast<int> (processor.apvts->state.getProperty ("p")), 7);
    EXPECT_TRUE (static_cast<bool> (processor.apvts->state.getProperty ("q")));
}
