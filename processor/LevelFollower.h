#pragma once

#include <cmath>

/** Peak follower for one meter channel: jumps to every new peak, falls with a fixed time
    constant in real time whatever rate it runs at. */
struct LevelFollower
{
    explicit LevelFollower (float releaseTimeSeconds) : releaseTime (releaseTimeSeconds) {}

    void prepare (float newSampleRate) noexcept
    {
        sampleRate = newSampleRate;
        envelope = 0.0f;
        attackCoefficient = 1.0f;
        releaseCoefficient = 1.0f - std::exp (-1.0f / (releaseTime * sampleRate));
    }

    float process (float input) noexcept
    {
        const auto k = input > envelope ? attackCoefficient : releaseCoefficient;
        envelope = envelope + (input - envelope) * k;
        return envelope;
    }

    float sampleRate = 0.0f;
    float envelope = 0.0f;
    float attackCoefficient = 1.0f;
    float releaseCoefficient = 0.0f;
    float releaseTime;
};
