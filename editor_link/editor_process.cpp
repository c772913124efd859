#include "editor_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

extern char **environ;

namespace quor::link {
namespace {

// The channel's end in the editor, as the command line names it.
constexpr int kChildChannelFd = 3;

// Qt paths of a host built with another Qt would load that Qt's plugins
// into the editor; its platform must be X11, where the host's window is.
bool passedOn(std::string_view variable)
{
    for (std::string_view dropped : {"QT_PLUGIN_PATH=", "QT_QPA_PLATFORM_PLUGIN_PATH=", "QT_QPA_PLATFORM="})
        if (variable.starts_with(dropped))
            return false;
    return true;
}

std::vector<std::string> editorEnvironment()
{
    std::vector<std::string> variables;
    for (char **variable = environ; variable && *variable; ++variable)
        if (passedOn(*variable))
            variables.emplace_back(*variable);
    variables.emplace_back("QT_QPA_PLATFORM=xcb");
    return variables;
}

std::vector<char *> pointersTo(std::vector<std::string> &texts)
{
    std::vector<char *> pointers;
    for (std::string &text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

std::runtime_error failure(const std::filesystem::path &program, int error)
{
    return std::runtime_error("cannot start " + program.string() + ": " + std::strerror(error));
}

// The spawn's settings, released on every way out.
struct SpawnParts {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    SpawnParts()
    {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnParts()
    {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
};

} // namespace

int editorScalePercent(double factor)
{
    if (!(factor < 1.25))
        return factor < 1.75 ? 150 : 200;
    return 100;
}

EditorProcess::EditorProcess(const std::filesystem::path &program, unsigned long parentWindow, int scalePercent)
{
    if (access(program.c_str(), X_OK) != 0)
        throw failure(program, errno);
    int ends[2];
    // Close-on-exec, so neither end leaks into other children of the host;
    // the spawn's dup2 clears it on the editor's copy.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        throw failure(program, errno);
    channel_ = std::make_unique<EditorChannel>(ends[0]);

    SpawnParts parts;
    posix_spawn_file_actions_adddup2(&parts.actions, ends[1], kChildChannelFd);
    // A host's blocked or ignored signals would otherwise reach the editor:
    // one ignoring SIGTERM or SIGPIPE could not be asked to quit.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&parts.attributes, &none);
    posix_spawnattr_setsigdefault(&parts.attributes, &all);
    posix_spawnattr_setflags(&parts.attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<std::string> arguments{program.string(), "--parent", std::to_string(parentWindow), "--channel",
                                       std::to_string(kChildChannelFd), "--scale", std::to_string(scalePercent)};
    std::vector<std::string> environment = editorEnvironment();
    const int error = posix_spawn(&pid_, program.c_str(), &parts.actions, &parts.attributes,
                                  pointersTo(arguments).data(), pointersTo(environment).data());
    close(ends[1]);
    if (error != 0) {
        pid_ = -1;
        throw failure(program, error);
    }
    // By system call: the C library declares it for C only.
    pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
}

EditorProcess::~EditorProcess()
{
    channel_.reset(); // end of file: the editor quits
    if (!waitForExit(kGrace)) {
        if (pidfd_ >= 0)
            syscall(SYS_pidfd_send_signal, pidfd_, SIGKILL, nullptr, 0);
        else
            kill(pid_, SIGKILL);
        waitForExit(kGrace);
    }
    if (pidfd_ >= 0)
        close(pidfd_);
}

// Reaps the editor once it has ended, or finds that the host did.
bool EditorProcess::waitForExit(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        siginfo_t info{};
        const int reaped = pidfd_ >= 0 ? waitid(P_PIDFD, static_cast<id_t>(pidfd_), &info,
                                                WEXITED | WNOHANG)
                                       : waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG);
        if (reaped == 0 && info.si_pid != 0)
            return true;
        if (reaped != 0 && errno == ECHILD)
            return true; // a host that reaps its children itself, or ignores SIGCHLD
        if (reaped != 0 && errno != EINTR)
            return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        if (pidfd_ >= 0) {
            pollfd ended{pidfd_, POLLIN, 0};
            poll(&ended, 1, static_cast<int>(left.count()));
        } else {
            usleep(5000);
        }
    }
}

} // namespace quor::link
