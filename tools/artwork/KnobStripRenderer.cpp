/*
 * Paints every frame of a rotary-knob film strip from one Design. renderStrip hands paintFrame to
 * FilmStrip::render with parallel set, so paintFrame reads only the shared design and keeps all
 * its working state in locals. Each frame turns its index into an angle along the fixed travel. It
 * then layers the scale ticks, the value arc, an optional collar, the cap's shadow, the metal cap
 * and the pointer. Graphics strokes and MetalShader::paintCap write into the same image, so the
 * drawing order decides what covers what.
 */
#include "KnobStripRenderer.h"
#include "AlphaBlur.h"
#include "ArtworkPalette.h"
#include "FilmStrip.h"
#include "MetalShader.h"

namespace
{
    // Converts an angle, measured clockwise from straight up, into a point on a circle around
    // (centre, centre) with screen y pointing down. Angle 0 gives (centre, centre - radius) and
    // pi/2 gives (centre + radius, centre).
    juce::Point<float> polar (float centre, float radius, float angle)
    {
        return { centre + radius * std::sin (angle), centre - radius * std::cos (angle) };
    }

    juce::PathStrokeType roundStroke (float thickness)
    {
        return { thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };
    }
}

// Small neutral knob. Seven ticks put the centre major tick at i = 3. The neutral flag dims the
// arc and pointer glow and leaves the face without a turned groove.
KnobStripRenderer::Design KnobStripRenderer::Design::tiny()
{
    Design d;
    d.frameSize = 153;
    d.accent = ArtworkPalette::neutral;
    d.neutral = true;
    d.arcRadius = 62.0f;
    d.arcThickness = 6.0f;
    d.tickInner = 67.0f;
    d.tickOuter = 72.0f;
    d.tickCount = 7;
    d.skirtRadius = 49.0f;
    d.faceRadius = 36.0f;
    d.chamfer = 3.5f;
    d.knurlCount = 36;
    return d;
}

// Reference size: at 292 pixels the unit scale in paintFrame is exactly 1, so its pixel offsets
// apply unscaled. This family keeps the default 11 ticks.
KnobStripRenderer::Design KnobStripRenderer::Design::medium (juce::Colour accent)
{
    Design d;
    d.frameSize = 292;
    d.accent = accent;
    d.arcRadius = 116.0f;
    d.arcThickness = 9.0f;
    d.tickInner = 129.0f;
    d.tickOuter = 137.0f;
    d.skirtRadius = 94.0f;
    d.faceRadius = 70.0f;
    d.chamfer = 6.0f;
    d.knurlCount = 48;
    return d;
}

// Only this family sets collarRadius, so only its frames get the machined ring and the dark well
// around the cap.
KnobStripRenderer::Design KnobStripRenderer::Design::large (juce::Colour accent)
{
    Design d;
    d.frameSize = 453;
    d.accent = accent;
    d.arcRadius = 186.0f;
    d.arcThickness = 13.0f;
    d.tickInner = 204.0f;
    d.tickOuter = 215.0f;
    d.skirtRadius = 138.0f;
    d.faceRadius = 104.0f;
    d.chamfer = 8.0f;
    d.knurlCount = 64;
    d.collarRadius = 160.0f;
    return d;
}

KnobStripRenderer::KnobStripRenderer (Design designToUse) : design (designToUse) {}

juce::Image KnobStripRenderer::renderStrip() const
{
    return FilmStrip::render (design.frameSize, design.frameSize, design.frameCount,
                              [this] (juce::Image& frame, int index) { paintFrame (frame, index); }, true);
}

void KnobStripRenderer::paintFrame (juce::Image& frame, int index) const
{
    using namespace ArtworkPalette;
    juce::Graphics g (frame);

    const float c = (float) design.frameSize * 0.5f;
    // Maps the frame index onto the travel. With 129 frames, index 64 gives proportion 0.5 and
    // angle 0, so the pointer is straight up; indices 0 and 128 land on startAngle and endAngle.
    const float proportion = (float) index / (float) (design.frameCount - 1);
    const float angle = startAngle + (endAngle - startAngle) * proportion;
    // Scales the fixed pixel offsets below against the medium frame: about 0.524 for tiny (153)
    // and 1.551 for large (453).
    const float unit = (float) design.frameSize / 292.0f;

    // Scale ticks: the ends and the centre are longer and brighter.
    for (int i = 0; i < design.tickCount; ++i)
    {
        const float a = startAngle + (endAngle - startAngle) * (float) i / (float) (design.tickCount - 1);
        // The ends and the middle are major ticks. A middle tick exists only for an odd count, for
        // example i = 5 of 11; with an even count no i satisfies i * 2 == tickCount - 1.
        const bool major = i == 0 || i == design.tickCount - 1 || i * 2 == design.tickCount - 1;
        juce::Path t;
        t.startNewSubPath (polar (c, design.tickInner, a));
        t.lineTo (polar (c, major ? design.tickOuter + 2.0f * unit : design.tickOuter, a));
        g.setColour (major ? tick.brighter (0.5f) : tick);
        g.strokePath (t, roundStroke ((major ? 3.2f : 2.4f) * unit));
    }

    // Arc groove, then the lit part of the arc up to the value.
    juce::Path arcGroove;
    arcGroove.addCentredArc (c, c, design.arcRadius, design.arcRadius, 0.0f, startAngle, endAngle, true);
    g.setColour (juce::Colours::white.withAlpha (0.06f));
    // A slightly wider faint stroke, shifted down one unit and painted before the recess, leaves a
    // thin highlight along the groove's lower edge.
    g.strokePath (arcGroove, roundStroke (design.arcThickness + 2.0f * unit), juce::AffineTransform::translation (0.0f, 1.0f * unit));
    g.setColour (recess);
    g.strokePath (arcGroove, roundStroke (design.arcThickness));

    const auto accent = design.accent;

    // Frame 0 gets no lit arc. Later frames stack a soft glow, a darker base, the accent body and
    // a thin bright core, each narrower than the last.
    if (index > 0)
    {
        juce::Path value;
        value.addCentredArc (c, c, design.arcRadius, design.arcRadius, 0.0f, startAngle, angle, true);
        AlphaBlur::drawSoftStroke (g, value, design.arcThickness * 1.3f, accent.withAlpha (design.neutral ? 0.35f : 0.6f),
                                   juce::roundToInt (design.arcThickness * 0.9f));
        g.setColour (accent.darker (0.35f));
        g.strokePath (value, roundStroke (design.arcThickness * 0.7f));
        g.setColour (accent);
        g.strokePath (value, roundStroke (design.arcThickness * 0.45f));
        g.setColour (accent.brighter (0.8f).withAlpha (0.85f));
        g.strokePath (value, roundStroke (design.arcThickness * 0.16f));
    }

    // Machined collar: a fixed ring the cap turns inside.
    if (design.collarRadius > 0.0f)
    {
        juce::Path collar;
        collar.addEllipse (c - design.collarRadius, c - design.collarRadius, design.collarRadius * 2.0f, design.collarRadius * 2.0f);
        AlphaBlur::drawSoftPath (g, collar, juce::Colours::black.withAlpha (0.55f), juce::roundToInt (8.0f * unit), { 0, juce::roundToInt (5.0f * unit) });

        MetalShader::Cap ring;
        ring.centre = { c, c };
        // The ring's face stops eight units inside the collar edge, leaving a four-unit chamfer
        // and a narrow skirt. With knurlCount left at 0, that skirt is plain.
        ring.faceRadius = design.collarRadius - 8.0f * unit;
        ring.chamfer = 4.0f * unit;
        ring.skirtRadius = design.collarRadius;
        ring.skirtSlope = 1.4f;
        ring.spin = 1.2f;
        ring.face = juce::Colour (0xff2a2d32);
        ring.skirt = juce::Colour (0xff1e2125);
        MetalShader::paintCap (frame, ring);

        // The collar's well, in which the cap sits.
        juce::Path well;
        // The well is five units wider than the cap's skirt, so a dark gap shows between cap and
        // collar. For large, 138 + 5 * 1.551 is about 145.8, inside the ring face of about 147.6.
        const float wr = design.skirtRadius + 5.0f * unit;
        well.addEllipse (c - wr, c - wr, wr * 2.0f, wr * 2.0f);
        g.setColour (juce::Colour (0xff111215));
        g.fillPath (well);
    }

    // Shadow of the cap, falling down and away from the light.
    {
        juce::Path disc;
        const float r = design.skirtRadius;
        disc.addEllipse (c - r, c - r, 2.0f * r, 2.0f * r);
        // Both shadow sizes scale with the skirt radius. For large (r = 138) the wide pass rounds
        // to 12 and 11 and the tight contact pass to 4 and 3. The cap painted next covers the
        // disc, so only the fringe shows.
        AlphaBlur::drawSoftPath (g, disc, juce::Colours::black.withAlpha (0.75f), juce::roundToInt (r * 0.09f),
                                 { 0, juce::roundToInt (r * 0.08f) });
        AlphaBlur::drawSoftPath (g, disc, juce::Colours::black.withAlpha (0.6f), juce::roundToInt (r * 0.025f) + 1,
                                 { 0, juce::roundToInt (r * 0.02f) });
    }

    MetalShader::Cap cap;
    cap.centre = { c, c };
    cap.faceRadius = design.faceRadius;
    cap.chamfer = design.chamfer;
    cap.skirtRadius = design.skirtRadius;
    cap.knurlCount = design.knurlCount;
    cap.knurlDepth = 1.6f;
    // Rotation moves only the knurl pattern in the shader. The face streaks stay fixed, so only
    // the knurl and the pointer show the turn.
    cap.rotation = angle;
    cap.dome = 0.06f;
    // Neutral knobs get no groove; otherwise it sits at 72% of the face, 50.4 pixels on the medium
    // face of 70.
    cap.stepRadius = design.neutral ? 0.0f : design.faceRadius * 0.72f;
    cap.face = juce::Colour (0xff373b42);
    cap.skirt = juce::Colour (0xff2a2d33);
    // Writes pixels straight into the image rather than through g, covering the shadows and the
    // well. The pointer strokes that follow land on top of the cap.
    MetalShader::paintCap (frame, cap);

    // Pointer: an inlaid line on the face, lit in the knob's colour.
    juce::Path pointer;
    // The pointer runs from 38% to 90% of the face radius at the cap's angle. On the medium face
    // that is 26.6 to 63 pixels from the centre, with pw about 5.95.
    pointer.startNewSubPath (polar (c, design.faceRadius * 0.38f, angle));
    pointer.lineTo (polar (c, design.faceRadius * 0.90f, angle));
    const float pw = design.faceRadius * 0.085f;

    // A dark stroke wider than the pointer reads as the inlay cut; the glow, accent line and white
    // core are layered over it.
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.strokePath (pointer, roundStroke (pw * 1.7f));
    AlphaBlur::drawSoftStroke (g, pointer, pw * 1.2f, accent.withAlpha (design.neutral ? 0.25f : 0.55f), juce::roundToInt (pw * 0.9f));
    g.setColour (accent);
    g.strokePath (pointer, roundStroke (pw));
    g.setColour (juce::Colours::white.withAlpha (design.neutral ? 0.5f : 0.55f));
    g.strokePath (pointer, roundStroke (pw * 0.35f));
}
