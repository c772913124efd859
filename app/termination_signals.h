#pragma once

// SIGTERM, SIGINT and SIGHUP: the signals that ask a program to end. Quor
// ends by them in good order, its scratch folder removed, and then by the
// signal itself, so a shell sees what it expects (status 128 + the number).

#include <csignal>

namespace quor {

// Catches the three signals from now on, except those ignored when the
// process started, which stay ignored: each caught signal writes its
// number into a pipe, whose reading end is returned, for the event loop to
// end the program as its Exit command does. A second signal, while the
// program is still ending, ends it at once.
int catchTerminationSignals();

// The first termination signal caught, or 0.
int caughtTerminationSignal();

// Ends the process by `signo` with the signal's default action.
[[noreturn]] void endBySignal(int signo);

} // namespace quor
