#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

// Xlib's display, named without its header: its macros (None, Bool, Status)
// break other headers, a test framework's among them.
struct _XDisplay;

// A host's plugin window for the window tests and benchmarks: a mapped
// top-level X11 window on a display connection of its own. Windows are
// X11 window IDs.
class HostWindow {
public:
    HostWindow(int width = 900, int height = 700);
    ~HostWindow();
    HostWindow(const HostWindow &) = delete;
    HostWindow &operator=(const HostWindow &) = delete;

    unsigned long id() const { return window_; }
    // Every window below `window`, depth first.
    std::vector<unsigned long> descendants(unsigned long window) const;
    // The size of a window, or {0, 0} when there is none.
    std::pair<int, int> size(unsigned long window) const;

private:
    _XDisplay *display_;
    unsigned long window_;
};

// Calls `step` (a host's idle or timer callback) every `period` until
// `done` says so or `limit` has passed; whether `done` came.
bool idleUntil(const std::function<void()> &step, const std::function<bool()> &done,
               std::chrono::milliseconds limit = std::chrono::seconds(20),
               std::chrono::milliseconds period = std::chrono::milliseconds(10));

// The editor processes started for that parent window, by their command line.
std::vector<pid_t> editorsEmbeddedIn(unsigned long parent);

// Runs xdotool with these arguments; whether it succeeded.
bool xdotool(const std::string &arguments);
