/*
 * Paints the editor's background as one 1200 x 464 image in three stages that must run in this
 * order. A first Graphics context lays down the gradients, light pools, bands, grooves, recesses
 * and labels. Once that context is gone, paintSurface adds brushed noise to every pixel directly,
 * and a second context then places the four screws so their heads stay unbrushed. The noise comes
 * from a generator with a fixed seed, so every render gives the same grain, and drawRecess can
 * also be called on its own with any Graphics.
 */
#include "PanelRenderer.h"
#include "AlphaBlur.h"
#include "ArtworkPalette.h"
#include "ArtworkText.h"
#include "MetalShader.h"
#include "PanelLayout.h"

#include <random>
#include <vector>

namespace
{
    // Fine brushing along x: white noise stretched horizontally, plus a trace of grain.
    std::vector<float> brushedTexture (int w, int h)
    {
        // A fixed seed makes the texture identical on every run.
        std::mt19937 rng (20240611u);
        std::normal_distribution<float> noise (0.0f, 1.0f);
        // Two separate noise fields: streaks is blurred along x, while grain stays sharp.
        std::vector<float> streaks ((size_t) (w * h)), grain ((size_t) (w * h));

        for (size_t i = 0; i < streaks.size(); ++i)
        {
            streaks[i] = noise (rng);
            grain[i] = noise (rng);
        }

        std::vector<float> row ((size_t) w);
        const int radius = 24;

        // Each row is box-blurred twice with a 49-sample window (radius 24), which softens it more
        // than one pass would; rows never mix, so the streaks run only horizontally.
        for (int y = 0; y < h; ++y)
        {
            float* line = streaks.data() + (size_t) y * (size_t) w;

            for (int pass = 0; pass < 2; ++pass)
            {
                float sum = 0.0f;

                // Fills the window for x = 0 with wrap-around, so x = -24 reads column w - 24 and
                // the blurred row joins seamlessly at its ends.
                for (int x = -radius; x <= radius; ++x)
                    sum += line[(size_t) ((x + w) % w)];

                for (int x = 0; x < w; ++x)
                {
                    row[(size_t) x] = sum / (float) (2 * radius + 1);
                    // Slides the window one step by adding the column that enters on the right and
                    // dropping the one that leaves on the left, both wrapped; at x = w - 1 the
                    // entering column is 24.
                    sum += line[(size_t) ((x + radius + 1) % w)] - line[(size_t) ((x - radius + w) % w)];
                }

                // Results go into row and are copied back only after the whole row is done,
                // because the sliding sum must keep reading unblurred values; the second pass then
                // blurs the first pass's output.
                std::copy (row.begin(), row.end(), line);
            }
        }

        for (size_t i = 0; i < streaks.size(); ++i)
            streaks[i] = streaks[i] * 7.0f + grain[i] * 0.6f;

        return streaks;
    }
}

juce::Image PanelRenderer::render (const juce::Typeface::Ptr& typeface)
{
    using namespace ArtworkPalette;
    namespace L = PanelLayout;

    // ARGB and cleared to transparent; paintSurface reads these pixels as PixelARGB, so this
    // format is required.
    juce::Image image (juce::Image::ARGB, L::width, L::height, true);

    {
        // This context lives only inside the braces, so it is destroyed before paintSurface edits
        // the pixels through BitmapData.
        juce::Graphics g (image);
        const auto full = image.getBounds().toFloat();

        // Base colour: a vertical gradient from panelTop at y = 0 to panelBottom at the full 464
        // height.
        g.setGradientFill (juce::ColourGradient (panelTop, 0.0f, 0.0f, panelBottom, 0.0f, (float) L::height, false));
        g.fillAll();

        // A broad pool of light from above keeps the centre of the panel from looking flat.
        g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.045f), 600.0f, 120.0f,
                                                 juce::Colours::transparentWhite, 600.0f, 520.0f, true));
        g.fillAll();

        // Faint coloured light spilling from the two large knobs onto the panel.
        for (const auto& knob : L::knobs)
        {
            // Only the two large knobs glow; for HEAT, knobCentre gives (463.5, 263.5), and it is
            // tinted pink because its pink flag is set.
            if (knob.kind != L::KnobKind::large)
                continue;

            const auto c = L::knobCentre (knob);
            const auto tint = knob.pink ? pink : cyan;
            // The radial gradient reaches zero alpha at 170 px, which is the ellipse's radius, so
            // the glow has no visible edge.
            g.setGradientFill (juce::ColourGradient (tint.withAlpha (0.07f), c.x, c.y, tint.withAlpha (0.0f), c.x, c.y + 170.0f, true));
            g.fillEllipse (c.x - 170.0f, c.y - 170.0f, 340.0f, 340.0f);
        }

        // Header and meter bridge: darker bands with a groove at their edge.
        g.setColour (juce::Colours::black.withAlpha (0.22f));
        // The header band covers y 0 to 56, and the meter bridge runs from y 393 to the bottom.
        g.fillRect (full.withHeight (56.0f));
        g.fillRect (full.withTop (393.0f));

        // Draws a dark line at y and a faint highlight one pixel off it; the highlight goes below
        // the header groove and above the meter groove, so each one sits on the open-panel side of
        // its band.
        const auto drawGroove = [&g] (float y, bool above)
        {
            g.setColour (juce::Colour (0xff0b0c0e));
            g.fillRect (0.0f, y, (float) L::width, 1.0f);
            g.setColour (juce::Colours::white.withAlpha (0.07f));
            g.fillRect (0.0f, above ? y - 1.0f : y + 1.0f, (float) L::width, 1.0f);
        };

        drawGroove (56.0f, false);
        drawGroove (393.0f, true);

        // Edges of the panel: lit along the top, falling off below.
        g.setColour (juce::Colours::white.withAlpha (0.10f));
        g.fillRect (0.0f, 0.0f, (float) L::width, 1.0f);
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        // The bottom edge is 2 px dark, and the sides are 1 px at half that alpha.
        g.fillRect (0.0f, (float) L::height - 2.0f, (float) L::width, 2.0f);
        g.setColour (juce::Colours::black.withAlpha (0.25f));
        g.fillRect (0.0f, 0.0f, 1.0f, (float) L::height);
        g.fillRect ((float) L::width - 1.0f, 0.0f, 1.0f, (float) L::height);

        // Preset display and its keys; delete stands apart, away from the keys used most.
        drawRecess (g, { 432.0f, 8.0f, 384.0f, 42.0f }, 9.0f, 1.0f);
        // The first recess spans x 432 to 816, behind presetBox (440 to 690) and the previous,
        // next and save keys (711 to 809); deleteButton at 884 to 912 gets this separate one.
        drawRecess (g, { 877.0f, 8.0f, 42.0f, 42.0f }, 9.0f, 1.0f);

        // Expanding presetBox by 2 and 3 gives the screen {438, 11, 254, 36}; the cyan outline is
        // inset 0.5 so its 1 px stroke lands on whole pixels, and the white fill over the top 45%
        // reads as a reflection.
        const auto screen = L::presetBox.toFloat().expanded (2.0f, 3.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff12181c), 0.0f, screen.getY(),
                                                 juce::Colour (0xff0a0d10), 0.0f, screen.getBottom(), false));
        g.fillRoundedRectangle (screen, 5.0f);
        g.setColour (cyan.withAlpha (0.16f));
        g.drawRoundedRectangle (screen.reduced (0.5f), 5.0f, 1.0f);
        g.setColour (juce::Colours::white.withAlpha (0.05f));
        g.fillRoundedRectangle (screen.reduced (2.0f).withHeight (screen.getHeight() * 0.45f), 4.0f);

        // Bezels of the two meter windows and the plate behind the product name.
        for (auto bar : { L::leftMeter, L::rightMeter })
            drawRecess (g, bar.toFloat().expanded (4.0f, 3.0f), 10.0f, 1.0f);

        // Expanding by 8 and 2 and then trimming -2 from the bottom grows the plate further
        // downwards only: productName {490, 395, 218, 57} becomes {482, 393, 234, 63}.
        drawRecess (g, L::productName.toFloat().expanded (8.0f, 2.0f).withTrimmedBottom (-2.0f), 10.0f, 0.7f);

        // Power switch well.
        drawRecess (g, { 60.0f, 4.0f, 92.0f, 46.0f }, 23.0f, 0.6f);

        // Spine under the fader and the H1H2 switch.
        drawRecess (g, { 578.0f, 162.0f, 44.0f, 166.0f }, 12.0f, 0.35f);

        // Labels are painted before the surface pass, so the brushing also runs over the ink.
        paintLabels (g, typeface);
    }

    // Adds the brushed texture to every pixel and forces alpha to 255.
    paintSurface (image);

    {
        juce::Graphics g (image);
        // Screws are drawn after the brushing; their different angles keep the hex sockets from
        // all facing the same way.
        paintScrew (image, g, { 20.0f, 28.0f }, 0.4f);
        paintScrew (image, g, { 1180.0f, 28.0f }, 1.1f);
        paintScrew (image, g, { 20.0f, 430.0f }, 2.0f);
        paintScrew (image, g, { 1180.0f, 430.0f }, 0.9f);
    }

    // The panel is opaque, so the alpha channel is dropped and the editor receives an RGB image.
    return image.convertedToFormat (juce::Image::RGB);
}

void PanelRenderer::drawRecess (juce::Graphics& g, juce::Rectangle<float> area, float corner, float depth)
{
    using namespace ArtworkPalette;

    // Lower lip catches the light, the floor is dark and the upper wall throws a shadow in.
    g.setColour (juce::Colours::white.withAlpha (0.08f * depth + 0.02f));
    // Three stacked fills: the highlight shifted 1 px down and the shadow shifted 1 px up leave
    // only a light lower rim and a dark upper rim around the floor. depth scales every alpha; at
    // depth 1 they are 0.10, 0.8 and 1.0, and at the spine's 0.35 they are 0.048, 0.41 and about
    // 0.71.
    g.fillRoundedRectangle (area.translated (0.0f, 1.0f), corner);
    g.setColour (juce::Colours::black.withAlpha (0.6f * depth + 0.2f));
    g.fillRoundedRectangle (area.translated (0.0f, -1.0f), corner);
    g.setColour (recess.withAlpha (0.55f + 0.45f * depth));
    g.fillRoundedRectangle (area, corner);

    juce::Path floor;
    floor.addRoundedRectangle (area, corner);
    juce::Path wall;
    // The wall is a band along the top, min(10, 30% of height) tall and lifted 4 px; for a 42 px
    // recess, 30% is 12.6, so the band runs from 4 px above the top to 6 px inside.
    wall.addRectangle (area.withHeight (juce::jmin (10.0f, area.getHeight() * 0.3f)).translated (0.0f, -4.0f));
    // The blur is clipped to the rounded floor so the shadow falls only inside the recess;
    // saveState and restoreState keep that clip from affecting later drawing.
    g.saveState();
    g.reduceClipRegion (floor);
    AlphaBlur::drawSoftPath (g, wall, juce::Colours::black.withAlpha (0.9f * depth), 4);
    g.restoreState();
}

void PanelRenderer::paintSurface (juce::Image& image)
{
    const int w = image.getWidth(), h = image.getHeight();
    const auto texture = brushedTexture (w, h);
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);

    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            // Treats each pixel as PixelARGB, which matches the ARGB image that render creates;
            // texture is indexed y * w + x, the same row layout brushedTexture builds.
            auto* p = reinterpret_cast<juce::PixelARGB*> (data.getPixelPointer (x, y));
            const float n = texture[(size_t) (y * w + x)];
            // Red, green and blue all get the same offset, so the grain lightens or darkens
            // without tinting; rounding and clamping keep each channel within 0 to 255, so 250 +
            // 7.6 gives 255.
            const auto add = [n] (juce::uint8 v)
            {
                return (juce::uint8) juce::jlimit (0, 255, juce::roundToInt ((float) v + n));
            };
            p->setARGB (255, add (p->getRed()), add (p->getGreen()), add (p->getBlue()));
        }
    }
}

void PanelRenderer::paintScrew (juce::Image& image, juce::Graphics& g, juce::Point<float> c, float angle)
{
    juce::Path hole;
    // A 16 px hole; the white copy 1 px lower shows only as a lip along its bottom edge once the
    // dark hole covers the rest.
    hole.addEllipse (c.x - 8.0f, c.y - 8.0f, 16.0f, 16.0f);
    g.setColour (juce::Colours::white.withAlpha (0.08f));
    g.fillEllipse (c.x - 8.0f, c.y - 7.0f, 16.0f, 16.0f);
    g.setColour (juce::Colour (0xff0b0c0e));
    g.fillPath (hole);
    // A soft black copy of the hole is laid over it before the head is painted.
    AlphaBlur::drawSoftPath (g, hole, juce::Colours::black.withAlpha (0.6f), 2, { 0, 2 });

    // The head's skirt radius of 7 stays inside the hole's radius of 8, leaving a dark 1 px ring
    // around the screw.
    MetalShader::Cap head;
    head.centre = c;
    head.faceRadius = 5.2f;
    head.chamfer = 1.0f;
    head.skirtRadius = 7.0f;
    head.skirtSlope = 1.2f;
    head.dome = 0.45f;
    head.spin = 0.8f;
    head.face = juce::Colour (0xff656b74);
    head.skirt = juce::Colour (0xff474c54);
    MetalShader::paintCap (image, head);

    // Hex socket.
    juce::Path hex;
    // A hex socket of radius 2.3 turned by angle, filled after paintCap so it lands on the head;
    // the pale copy 0.6 px lower shows as a thin catchlight under the dark socket.
    hex.addPolygon (c, 6, 2.3f, angle);
    g.setColour (juce::Colours::white.withAlpha (0.15f));
    g.fillPath (hex, juce::AffineTransform::translation (0.0f, 0.6f));
    g.setColour (juce::Colour (0xff0d0e10));
    g.fillPath (hex);
}

void PanelRenderer::paintLabels (juce::Graphics& g, const juce::Typeface::Ptr& typeface)
{
    using namespace ArtworkPalette;
    namespace L = PanelLayout;

    for (const auto& knob : L::knobs)
    {
        const auto centre = L::knobCentre (knob);
        float y = 0.0f;
        float height = 14.0f;

        // Picks each label's centre y and text height according to the knob's kind; for a tiny
        // knob such as INPUT the centre is 371 + 10 = 381.
        switch (knob.kind)
        {
            case L::KnobKind::fader:  y = 170.0f; height = 12.5f; break;
            case L::KnobKind::tiny:   y = (float) knob.bounds.getBottom() + 10.0f; height = 13.0f; break;
            case L::KnobKind::large:  y = 384.5f; height = 16.0f; break;
            case L::KnobKind::medium:
                // Medium knobs in the top row (centre above 200) share a label line at 71; lower
                // ones sit 10 px below their bounds, so POP, whose centre is at 286, gets its
                // label at 359 + 10 = 369.
                y = centre.y < 200.0f ? 71.0f : (float) knob.bounds.getBottom() + 10.0f;
                break;
        }

        const auto text = ArtworkText::centredLine (ArtworkText::font (typeface, height, 0.14f), knob.label, { centre.x, y });

        // Silk-screened: a hair of shadow above, the ink, and the knob's colour as a short bar.
        g.setColour (juce::Colours::black.withAlpha (0.45f));
        // A shadow copy 1 px up with the ink drawn over it leaves a dark hairline only along the
        // tops of the letters.
        g.fillPath (text, juce::AffineTransform::translation (0.0f, -1.0f));
        g.setColour (label);
        g.fillPath (text);
    }

    // The brand and descriptor lines sit at y 28, inside the 56 px header band.
    const auto brand = ArtworkText::centredLine (ArtworkText::font (typeface, 14.0f, 0.45f), "ORVANIX", { 1098.0f, 28.0f });
    g.setColour (labelDim);
    g.fillPath (brand);

    const auto descriptor = ArtworkText::centredLine (ArtworkText::font (typeface, 11.0f, 0.35f), "DYNAMICS & COLOUR", { 292.0f, 28.0f });
    g.setColour (labelDim.darker (0.25f));
    g.fillPath (descriptor);

    const auto channel = ArtworkText::font (typeface, 11.0f, 0.1f);
    g.setColour (labelDim);
    // L and R sit beside the meters: 113 lies left of leftMeter's x of 132, and 1089 lies right of
    // rightMeter's end at 1071.
    g.fillPath (ArtworkText::centredLine (channel, "L", { 113.0f, 428.0f }));
    g.fillPath (ArtworkText::centredLine (channel, "R", { 1089.0f, 428.0f }));
}
