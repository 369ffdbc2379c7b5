#pragma once

/** Catches Ctrl-C (SIGINT) and SIGTERM, so that a render stops between two blocks and removes
    its unfinished output instead of dying with it half written. */
class Interruption
{
public:
    static void catchSignals();

    /** Whether a caught signal asks the process to stop. */
    static bool isRequested();

    /** Ends the process by the caught signal, as it would have ended without the cleanup. */
    static void endProcessIfRequested();
};
