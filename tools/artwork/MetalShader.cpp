/*
 * Rasterises round and rectangular metal parts without going through Graphics. For each pixel a
 * sampler derives a surface normal from the part's geometry, shade lights that normal, and the
 * alpha-weighted samples are averaged and composited over the existing pixels through BitmapData.
 * paintCap supersamples 4x4 only near its radial edges, across the knurled skirt and around the
 * groove, and takes one sample elsewhere; paintBlock goes through compositeShape, which always
 * takes 4x4. Samplers return a zero Rgba outside the shape, so edge coverage is the fraction of
 * sub-samples that hit it.
 */
#include "MetalShader.h"
#include "ArtworkPalette.h"

#include <cmath>

namespace
{
    // One sample as 0..1 floats. The a field is 0 for a miss and 1 for a hit, so the summed a
    // counts coverage.
    struct Rgba
    {
        float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
    };

    // Hermite ramp from 0 at edge0 to 1 at edge1. For example, edges 0 and 1 at x = 0.25 give
    // 0.15625.
    float smoothStep (float edge0, float edge1, float x)
    {
        const float t = juce::jlimit (0.0f, 1.0f, (x - edge0) / (edge1 - edge0));
        return t * t * (3.0f - 2.0f * t);
    }

    // Fixed pseudo-random value per ring, so the lathe marks look the same in every frame.
    float ringNoise (int ring)
    {
        // The low 16 bits are scaled into -1..1: 0 maps to -1 and 65535 to 1.
        auto h = (uint32_t) ring * 2654435761u;
        h ^= h >> 15;
        h *= 2246822519u;
        h ^= h >> 13;
        return float (h & 0xffff) / 32767.5f - 1.0f;
    }

    void toFloat (juce::Colour c, float out[3])
    {
        out[0] = c.getFloatRed();
        out[1] = c.getFloatGreen();
        out[2] = c.getFloatBlue();
    }

    // Shades one point of a cap from its offsets to the centre, with the radius choosing the zone.
    // The face runs up to faceRadius, the chamfer up to faceRadius + chamfer and the skirt up to
    // skirtRadius; beyond that the point returns empty.
    Rgba sample (const MetalShader::Cap& cap, float dx, float dy)
    {
        const float r = std::sqrt (dx * dx + dy * dy);

        if (r > cap.skirtRadius)
            return {};

        // Unit radial direction, falling back to straight up (0, -1) at the exact centre. (tx, ty)
        // is that direction turned a quarter turn and is used for the knurl flanks.
        const float ux = r > 1.0e-4f ? dx / r : 0.0f;
        const float uy = r > 1.0e-4f ? dy / r : -1.0f;
        const float tx = -uy, ty = ux;
        const float angle = std::atan2 (dy, dx);

        float albedo[3];
        float nx = 0.0f, ny = 0.0f, nz = 1.0f;
        float extra = 0.0f;
        float shininess = 40.0f;
        float gloss = cap.gloss;
        const float chamferEnd = cap.faceRadius + cap.chamfer;

        if (r <= cap.faceRadius)
        {
            toFloat (cap.face, albedo);
            const float rel = r / juce::jmax (1.0f, cap.faceRadius);
            // The normal tilts outward in proportion to the radius. With dome 0.06 the tilt is 0
            // at the centre and 0.06 at the face rim, giving a convex face; a negative dome makes
            // a dish.
            const float slope = cap.dome * rel;
            nx = ux * slope;
            ny = uy * slope;

            const float fromStep = r - cap.stepRadius;

            // Within 1.4 pixels of stepRadius the normal tilts outward on the inner side and
            // inward on the outer side, so the groove's two walls catch the light oppositely.
            if (cap.stepRadius > 0.0f && std::abs (fromStep) < 1.4f)
            {
                const float wall = fromStep < 0.0f ? 1.2f : -1.2f;
                nx += ux * wall;
                ny += uy * wall;
            }

            // The spun streaks peak where |sin angle| is 1, straight above and below the centre,
            // and the power of 7 narrows them. The upper half (dy < 0) gets full strength and the
            // lower half 0.62. The smoothStep fades the streaks out toward the centre.
            const float s = std::abs (std::sin (angle));
            const float ring = ringNoise ((int) (r * 1.3f));
            const float upper = dy < 0.0f ? 1.0f : 0.62f;
            extra = cap.spin * upper * smoothStep (0.05f, 0.95f, rel)
                      * (0.26f * std::pow (s, 7.0f) + 0.07f * s * s) * (1.0f + 0.0f * ring)
                  + 0.0f * ring;
            shininess = 60.0f;
        }
        else if (r <= chamferEnd)
        {
            // The chamfer is brighter than the face and tilted 1.1 outward. Its highlight is
            // broader (shininess 25) and stronger (gloss x1.6), so it reads as a polished ring.
            toFloat (cap.face.brighter (0.25f), albedo);
            nx = ux * 1.1f;
            ny = uy * 1.1f;
            shininess = 25.0f;
            gloss *= 1.6f;
        }
        else
        {
            toFloat (cap.skirt, albedo);
            float tangent = 0.0f;

            if (cap.knurlCount > 0)
            {
                gloss *= 1.5f;
                // Phase counts knurl periods around the skirt, and subtracting rotation turns the
                // ridges with the knob. With 48 knurls one period spans 7.5 degrees, and the sine
                // tilts the normal along the tangent by up to knurlDepth.
                const float phase = (angle - cap.rotation) * (float) cap.knurlCount / juce::MathConstants<float>::twoPi;
                tangent = cap.knurlDepth * std::sin (juce::MathConstants<float>::twoPi * phase);
            }

            // The skirt normal falls away outward by skirtSlope, plus the knurl's sideways tilt.
            nx = ux * cap.skirtSlope + tx * tangent;
            ny = uy * cap.skirtSlope + ty * tangent;
            shininess = 18.0f;

            // Occlusion where the skirt meets the panel keeps the part from floating.
            const float rim = smoothStep (cap.skirtRadius - 2.5f, cap.skirtRadius, r);
            // Darkens by up to 0.10 across the outermost 2.5 pixels of the skirt.
            extra -= 0.10f * rim;
        }

        // The zone tilts were added unnormalised, so the normal is normalised here. The extra term
        // is then added equally to all three channels before clamping.
        const float len = std::sqrt (nx * nx + ny * ny + nz * nz);
        float rgb[3];
        MetalShader::shade (nx / len, ny / len, nz / len, albedo, gloss, shininess, rgb);

        const auto clamp01 = [] (float v) { return juce::jlimit (0.0f, 1.0f, v); };
        return { clamp01 (rgb[0] + extra), clamp01 (rgb[1] + extra), clamp01 (rgb[2] + extra), 1.0f };
    }
}

// Normalises the palette's light direction on every call and forms the Blinn half vector from it
// plus the view direction (0, 0, 1). The output is albedo times (0.30 ambient + 0.85 Lambert),
// plus a white highlight scaled by 0.55 and gloss. It is left unclamped here, so a normal facing
// away from the light still keeps 0.30 of its albedo; both samplers clamp the result.
void MetalShader::shade (float nx, float ny, float nz, const float albedo[3], float gloss,
                         float shininess, float out[3])
{
    using namespace ArtworkPalette;
    const float ll = std::sqrt (lightX * lightX + lightY * lightY + lightZ * lightZ);
    const float lx = lightX / ll, ly = lightY / ll, lz = lightZ / ll;
    float hx = lx, hy = ly, hz = lz + 1.0f;
    const float hl = std::sqrt (hx * hx + hy * hy + hz * hz);
    hx /= hl; hy /= hl; hz /= hl;

    const float diffuse = juce::jmax (0.0f, nx * lx + ny * ly + nz * lz);
    const float specular = std::pow (juce::jmax (0.0f, nx * hx + ny * hy + nz * hz), shininess) * 0.55f * gloss;

    for (int i = 0; i < 3; ++i)
        out[i] = albedo[i] * (0.30f + 0.85f * diffuse) + specular;
}

namespace
{
    // Rounded-rectangle signed distance: d is negative inside and zero on the outline, and the
    // corner radius is capped at half the width and height. For example, a 40x20 area with corner
    // 4, sampled at its centre, gives qx = -16 and qy = -6, so d = -6 - 4 = -10 and the depth is
    // 10.
    Rgba sampleBlock (const MetalShader::Block& b, float x, float y)
    {
        const auto c = b.area.getCentre();
        const float hw = b.area.getWidth() * 0.5f, hh = b.area.getHeight() * 0.5f;
        const float r = juce::jmin (b.corner, hw, hh);
        const float px = x - c.x, py = y - c.y;
        const float qx = std::abs (px) - (hw - r), qy = std::abs (py) - (hh - r);
        const float ox = juce::jmax (qx, 0.0f), oy = juce::jmax (qy, 0.0f);
        const float outside = std::sqrt (ox * ox + oy * oy);
        const float d = outside + juce::jmin (juce::jmax (qx, qy), 0.0f) - r;

        if (d > 0.0f)
            return {};

        float gx = 0.0f, gy = 0.0f;

        // (gx, gy) is the outward direction of the nearest edge. In a corner zone it points from
        // the corner circle's centre; elsewhere it lies along whichever axis is closer to its
        // edge.
        if (qx > 0.0f && qy > 0.0f)
        {
            gx = qx / outside * (px < 0.0f ? -1.0f : 1.0f);
            gy = qy / outside * (py < 0.0f ? -1.0f : 1.0f);
        }
        else if (qx > qy)
        {
            gx = px < 0.0f ? -1.0f : 1.0f;
        }
        else
        {
            gy = py < 0.0f ? -1.0f : 1.0f;
        }

        float nx = 0.0f, ny = 0.0f;
        const float depth = -d;

        // Within bevel pixels of the outline the normal tilts outward. Deeper points form the top,
        // where pillow tilts the normal by the vertical position: 0 at the centre and pillow at
        // the top or bottom edge.
        if (depth < b.bevel)
        {
            nx += gx * b.bevelSlope;
            ny += gy * b.bevelSlope;
        }
        else
        {
            ny += b.pillow * py / juce::jmax (1.0f, hh);

            for (auto g : b.grooves)
            {
                // Grooves are compared against the absolute image y, not a position relative to
                // the area. The two sides of each groove tilt opposite ways for grooveWidth
                // pixels, forming a V.
                const float off = y - g;

                if (std::abs (off) < b.grooveWidth)
                    ny += off < 0.0f ? b.grooveSlope : -b.grooveSlope;
            }
        }

        const float len = std::sqrt (nx * nx + ny * ny + 1.0f);
        float albedo[3], rgb[3];
        toFloat (b.colour, albedo);
        MetalShader::shade (nx / len, ny / len, 1.0f / len, albedo, b.gloss, 30.0f, rgb);

        // Rim darkening is 0.12 on the outline and fades to nothing 1.5 pixels inside; it is
        // subtracted before clamping.
        const float rim = 0.12f * (1.0f - juce::jlimit (0.0f, 1.0f, depth / 1.5f));
        const auto clamp01 = [] (float v) { return juce::jlimit (0.0f, 1.0f, v); };
        return { clamp01 (rgb[0] - rim), clamp01 (rgb[1] - rim), clamp01 (rgb[2] - rim), 1.0f };
    }

    // Composites with 4x4 supersampling. The sampler receives absolute image coordinates of
    // sub-pixel centres, at offsets 0.125, 0.375, 0.625 and 0.875 within each pixel.
    template <typename Sampler>
    void compositeShape (juce::Image& target, juce::Rectangle<int> area, Sampler&& sampler)
    {
        // Clipping first keeps BitmapData inside the image, and a part lying wholly outside
        // returns without touching any pixel.
        area = area.getIntersection (target.getBounds());

        if (area.isEmpty())
            return;

        const juce::Image::BitmapData data (target, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                            juce::Image::BitmapData::readWrite);
        constexpr int grid = 4;

        for (int py = 0; py < area.getHeight(); ++py)
        {
            for (int px = 0; px < area.getWidth(); ++px)
            {
                Rgba sum;

                for (int sy = 0; sy < grid; ++sy)
                    for (int sx = 0; sx < grid; ++sx)
                    {
                        const auto s = sampler ((float) (area.getX() + px) + ((float) sx + 0.5f) / grid,
                                                (float) (area.getY() + py) + ((float) sy + 0.5f) / grid);
                        sum.r += s.r * s.a;
                        sum.g += s.g * s.a;
                        sum.b += s.b * s.a;
                        sum.a += s.a;
                    }

                constexpr float n = (float) (grid * grid);
                const float a = sum.a / n;

                // Pixels with no covered sample are left as they were.
                if (a <= 0.0f)
                    continue;

                auto* dst = reinterpret_cast<juce::PixelARGB*> (data.getPixelPointer (px, py));
                const float inv = 1.0f - a;
                const auto mix = [inv] (float src, juce::uint8 d)
                {
                    // Source-over for premultiplied pixels: src is the coverage-weighted colour or
                    // the coverage itself, added to the destination scaled by 1 - a. Full coverage
                    // replaces the pixel, and half coverage keeps half of what was there.
                    return (juce::uint8) juce::jlimit (0, 255, juce::roundToInt (src * 255.0f + (float) d * inv));
                };

                dst->setARGB (mix (a, dst->getAlpha()), mix (sum.r / n, dst->getRed()),
                              mix (sum.g / n, dst->getGreen()), mix (sum.b / n, dst->getBlue()));
            }
        }
    }
}

void MetalShader::paintBlock (juce::Image& target, const MetalShader::Block& block)
{
    // Keeps one pixel of margin around the part's containing rectangle.
    compositeShape (target, block.area.getSmallestIntegerContainer().expanded (1),
                    [&block] (float x, float y) { return sampleBlock (block, x, y); });
}

void MetalShader::paintCap (juce::Image& target, const MetalShader::Cap& cap)
{
    // The bounds are the skirt's square plus one pixel of margin, clipped to the image.
    const auto area = juce::Rectangle<float> (cap.centre.x - cap.skirtRadius - 1.0f, cap.centre.y - cap.skirtRadius - 1.0f,
                                              cap.skirtRadius * 2.0f + 2.0f, cap.skirtRadius * 2.0f + 2.0f)
                          .getSmallestIntegerContainer()
                          .getIntersection (target.getBounds());

    const juce::Image::BitmapData data (target, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                        juce::Image::BitmapData::readWrite);
    const float edges[] = { cap.faceRadius, cap.faceRadius + cap.chamfer, cap.skirtRadius };

    for (int py = 0; py < area.getHeight(); ++py)
    {
        for (int px = 0; px < area.getWidth(); ++px)
        {
            // Offset of the pixel centre from the cap centre.
            const float cx = (float) (area.getX() + px) + 0.5f - cap.centre.x;
            const float cy = (float) (area.getY() + py) + 0.5f - cap.centre.y;
            const float r = std::sqrt (cx * cx + cy * cy);

            // More than 1.5 pixels outside the skirt no sub-sample can hit, so the pixel is
            // skipped.
            if (r > cap.skirtRadius + 1.5f)
                continue;

            // Sixteen samples are taken only where the surface changes quickly: within 1.6 pixels
            // of each zone edge, across the whole knurled skirt and within 3 pixels of the groove.
            // Elsewhere one sample sits at the pixel centre. For a medium knob (edges at 70, 76
            // and 94, 48 knurls, groove at 50.4), a pixel at r = 30 takes 1 sample and one at r =
            // 80 takes 16.
            bool fine = (cap.knurlCount > 0 && r > cap.faceRadius + cap.chamfer - 1.5f)
                     || (cap.stepRadius > 0.0f && std::abs (r - cap.stepRadius) < 3.0f);

            for (auto e : edges)
                fine = fine || std::abs (r - e) < 1.6f;

            const int grid = fine ? 4 : 1;
            Rgba sum;

            for (int sy = 0; sy < grid; ++sy)
            {
                for (int sx = 0; sx < grid; ++sx)
                {
                    const float ox = ((float) sx + 0.5f) / (float) grid - 0.5f;
                    const float oy = ((float) sy + 0.5f) / (float) grid - 0.5f;
                    const auto s = sample (cap, cx + ox, cy + oy);
                    sum.r += s.r * s.a;
                    sum.g += s.g * s.a;
                    sum.b += s.b * s.a;
                    sum.a += s.a;
                }
            }

            const float n = (float) (grid * grid);
            const float a = sum.a / n;

            if (a <= 0.0f)
                continue;

            auto* dst = reinterpret_cast<juce::PixelARGB*> (data.getPixelPointer (px, py));
            const float inv = 1.0f - a;
            const auto mix = [] (float src, juce::uint8 d, float k)
            {
                // Same premultiplied source-over as compositeShape, except the source is clamped
                // to 0..1 first.
                return (juce::uint8) juce::jlimit (0, 255, juce::roundToInt (juce::jlimit (0.0f, 1.0f, src) * 255.0f + (float) d * k));
            };

            const float alphaScale = 1.0f / n;
            dst->setARGB (mix (a, dst->getAlpha(), inv),
                          mix (sum.r * alphaScale, dst->getRed(), inv),
                          mix (sum.g * alphaScale, dst->getGreen(), inv),
                          mix (sum.b * alphaScale, dst->getBlue(), inv));
        }
    }
}
