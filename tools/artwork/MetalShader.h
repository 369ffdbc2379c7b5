#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// Machined metal parts shaded per pixel from their surface normals under the panel's light, and
// composited over whatever the image holds already.
class MetalShader
{
public:
    // A round part seen from the front: a spun flat face, a polished chamfer and a (knurled) skirt.
    struct Cap
    {
        juce::Point<float> centre;
        float faceRadius = 0.0f;
        float chamfer = 0.0f;
        float skirtRadius = 0.0f;
        int knurlCount = 0;
        float knurlDepth = 0.0f;   // tangential slope of a knurl flank
        float skirtSlope = 2.0f;   // how steeply the skirt falls away from the chamfer
        float rotation = 0.0f;     // radians clockwise; turns the knurl with the knob
        float dome = 0.0f;         // face slope at its rim: above 0 convex, below 0 a dish
        float spin = 1.0f;         // strength of the spun-finish streaks on the face
        float stepRadius = 0.0f;   // a fine turned groove on the face; 0 for none
        float gloss = 1.0f;
        juce::Colour face { 0xff3a3e45 };
        juce::Colour skirt { 0xff24272c };
    };

    // A rectangular part (fader cap, key, switch thumb): a flat top with a bevel on every side
    // and optional V grooves across it.
    struct Block
    {
        juce::Rectangle<float> area;
        float corner = 4.0f;
        float bevel = 4.0f;
        float bevelSlope = 1.2f;
        float pillow = 0.0f;        // vertical curvature of the top, lit from above
        std::vector<float> grooves; // y positions of V grooves across the top
        float grooveWidth = 2.0f;
        float grooveSlope = 1.5f;
        float gloss = 1.0f;
        juce::Colour colour { 0xff3a3e45 };
    };

    static void paintCap (juce::Image& target, const Cap& cap);
    static void paintBlock (juce::Image& target, const Block& block);

    // Lambert plus Blinn highlight for a surface normal, in 0..1 RGB.
    static void shade (float nx, float ny, float nz, const float albedo[3], float gloss,
                       float shininess, float out[3]);
};
