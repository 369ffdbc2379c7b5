#pragma once

namespace QRCompEngine
{

/** Parameter smoother of the compressor models. Field order and aggregate layout are fixed:
    the models' state blocks brace-initialise it as {target, current, coefficient, previous}. */
struct OnePoleSmoother
{
    float target;
    float current;
    float coefficient;
    float previous;

    /** One step towards the target. Once a step reproduces the value of two steps back the
        smoother has stalled in single precision (or is flipping between two values), so it
        lands on the target exactly instead of hovering next to it. */
    float step() noexcept
    {
        const float next = (target - current) * coefficient + current;

        if (next == previous)
        {
            current = target;
            previous = target;
        }
        else
        {
            previous = current;
            current = next;
        }

        return current;
    }
};

} // namespace QRCompEngine
