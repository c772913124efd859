#pragma once

#include "editor_channel.h"

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>

namespace quor::link {

// The editor program every plugin format starts for its window.
inline constexpr const char *kEditorProgramName = "quor-plugin-window";

// The window scales the host may ask for, in percent: the nearest of 100,
// 150 and 200 to a host's factor.
int editorScalePercent(double factor);

// The plugin's side of one editor process: started embedded into the
// host's window, talking over a socket pair whose other end it has as
// fd 3. Ending it closes the channel, which the editor answers by quitting;
// one that has not gone after a short grace is killed. Either way it is
// reaped, or left to a host that reaps its children itself: no zombie
// stays, and the host's thread waits no longer than the grace.
class EditorProcess {
public:
    static constexpr std::chrono::milliseconds kGrace{500};

    // Throws std::runtime_error saying why the program cannot start.
    EditorProcess(const std::filesystem::path &program, unsigned long parentWindow, int scalePercent);
    ~EditorProcess();
    EditorProcess(const EditorProcess &) = delete;
    EditorProcess &operator=(const EditorProcess &) = delete;

    EditorChannel &channel() { return *channel_; }
    pid_t pid() const { return pid_; }

private:
    bool waitForExit(std::chrono::milliseconds timeout);

    pid_t pid_ = -1;
    int pidfd_ = -1; // the process itself, whatever its number comes to mean later
    std::unique_ptr<EditorChannel> channel_;
};

} // namespace quor::link
