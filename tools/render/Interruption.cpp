/*
 * Records a caught SIGINT or SIGTERM in a flag that the render polls. After cleanup, that signal
 * is raised again under its default action to end the process.
 */
#include "Interruption.h"

#include <csignal>

namespace
{
volatile std::sig_atomic_t caughtSignal = 0;

void catchSignal (int signalNumber)
{
    caughtSignal = signalNumber;
}
} // namespace

void Interruption::catchSignals()
{
    std::signal (SIGINT, catchSignal);
    std::signal (SIGTERM, catchSignal);
}

bool Interruption::isRequested()
{
    return caughtSignal != 0;
}

void Interruption::endProcessIfRequested()
{
    if (const int signalNumber = caughtSignal; signalNumber != 0)
    {
        std::signal (signalNumber, SIG_DFL);
        std::raise (signalNumber);
    }
}
