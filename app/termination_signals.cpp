#include "termination_signals.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace quor {

namespace {

constexpr int kTerminationSignals[] = {SIGTERM, SIGINT, SIGHUP};

volatile std::sig_atomic_t caughtSignal = 0;
int notifyFd = -1;

sigset_t terminationSignalSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signo : kTerminationSignals)
        sigaddset(&set, signo);
    return set;
}

void onTerminationSignal(int signo)
{
    if (caughtSignal != 0) {
        // Asked again: the orderly end is not coming fast enough.
        std::signal(signo, SIG_DFL);
        ::raise(signo);
        return;
    }
    caughtSignal = signo;
    const int savedErrno = errno;
    const char number = static_cast<char>(signo);
    (void)!::write(notifyFd, &number, 1);
    errno = savedErrno;
}

} // namespace

int catchTerminationSignals()
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("cannot create the pipe for termination signals");
    notifyFd = ends[1];
    struct sigaction action{};
    action.sa_handler = onTerminationSignal;
    action.sa_mask = terminationSignalSet();
    action.sa_flags = SA_RESTART;
    for (const int signo : kTerminationSignals) {
        // Ignored when Quor started (under nohup; SIGINT for a command
        // started with & in a script): whoever started it asked for that.
        struct sigaction atStart{};
        if (::sigaction(signo, nullptr, &atStart) == 0 && atStart.sa_handler == SIG_IGN)
            continue;
        ::sigaction(signo, &action, nullptr);
    }
    return ends[0];
}

int caughtTerminationSignal() { return caughtSignal; }

void endBySignal(int signo)
{
    std::signal(signo, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signo);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signo);
    std::_Exit(128 + signo); // the signal's action is not to end: say it the shell's way
}

} // namespace quor
