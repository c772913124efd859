#pragma once

// Runs a piece of a test in a child process: for what would end or change
// the whole test process (a signal's default action, a dropped privilege,
// exit()). The child is killed by SIGALRM if it hangs.

#include <functional>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

// The wait status of a child that runs `body` and exits with its result.
inline int statusOfChild(const std::function<int()> &body, unsigned timeoutSeconds = 30)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(timeoutSeconds);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

inline bool exitedWith(int status, int code) { return WIFEXITED(status) && WEXITSTATUS(status) == code; }

// The user "nobody", which a process running as root turns into to see what
// an ordinary user would (root passes every permission check).
constexpr uid_t kNobody = 65534;

// In a child: become an ordinary user if running as root. False on failure.
inline bool becomeOrdinaryUser()
{
    if (::geteuid() != 0)
        return true;
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}
