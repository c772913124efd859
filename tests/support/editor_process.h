#pragma once

#include "editor_channel.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

struct _XDisplay;

// An X11 window id (Xlib's Window), without Xlib's macros in the tests.
using WindowId = unsigned long;

// A plain X11 window on the display of $DISPLAY, shown, as a plugin host
// gives its plugin's editor to lie in. Throws when there is no display or
// the window is not shown.
class HostWindow {
public:
    HostWindow(int width, int height);
    ~HostWindow();
    HostWindow(const HostWindow &) = delete;
    HostWindow &operator=(const HostWindow &) = delete;

    WindowId id() const { return window_; }
    // A window inside it, shown at its top-left corner at that size, once
    // there is one within `limit`; 0 if none.
    WindowId shownChild(int width, int height, std::chrono::milliseconds limit) const;
    // Each window inside it, its size, place and whether it is shown: what a
    // failed search reports.
    std::string describeChildren() const;

private:
    _XDisplay *display_;
    WindowId window_;
};

// quor-plugin-window started the way a plugin starts it: posix_spawn, its
// end of a socket pair on descriptor 3.
class EditorProcess {
public:
    // Started by this process, or (`byChild`) by a child process of its own
    // that then waits, so the test can kill the editor's parent.
    EditorProcess(const std::string &program, WindowId parent, std::vector<std::string> extra = {}, bool byChild = false);
    ~EditorProcess(); // kills and reaps what is left

    pid_t pid() const { return pid_; }
    pid_t starter() const { return starter_; }
    quor::link::EditorChannel *channel() { return channel_.get(); }
    void closeChannel() { channel_.reset(); }

    // The first message of `kind` within `limit`, with everything before it.
    std::optional<quor::link::Message> waitFor(quor::link::MessageKind kind, std::chrono::milliseconds limit);
    // Every message until a quiet `quiet` or `limit`.
    std::vector<quor::link::Message> messagesUntilQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds limit);
    // Waits for the editor's end, up to `limit`; reaped. Needs this
    // process to be the editor's parent or its subreaper.
    bool endsWithin(std::chrono::milliseconds limit);

private:
    std::unique_ptr<quor::link::EditorChannel> channel_;
    pid_t pid_ = -1;
    pid_t starter_ = -1; // the child that started it, if one did
    bool reaped_ = false;
};
