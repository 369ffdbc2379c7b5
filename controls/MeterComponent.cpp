/*
 * Builds the output meter from two film-strip children, each reading the atomic one past the
 * pointer it was given. Both bars are pinned at fixed positions inside the meter's own area.
 */
#include "controls/MeterComponent.h"

#include "BinaryData.h"

MeterComponent::MeterComponent (const std::atomic<float>* leftPair, const std::atomic<float>* rightPair)
    : leftLevels (leftPair),
      rightLevels (rightPair),
      leftStrip (leftLevels + 1, 1.0f),
      rightStrip (rightLevels + 1, 1.0f)
{
    const auto leftImage = juce::ImageCache::getFromMemory (BinaryData::Meter_Left_png, BinaryData::Meter_Left_pngSize);
    const auto rightImage = juce::ImageCache::getFromMemory (BinaryData::Meter_Right_png, BinaryData::Meter_Right_pngSize);

    leftStrip.setFilmStrip (leftImage);
    rightStrip.setFilmStrip (rightImage);

    addAndMakeVisible (leftStrip);
    addAndMakeVisible (rightStrip);
}

MeterComponent::~MeterComponent() = default;

void MeterComponent::resized()
{
    // Fixed bounds: the bars keep their place and size on the panel whatever the meter's size.
    leftStrip.setBounds (0, 0, 296, 50);
    // The right bar starts 643 pixels in, which leaves 347 pixels between it and the left bar,
    // which ends at 296.
    rightStrip.setBounds (643, 0, 296, 50);
}
