#include "end_on_signal.h"
#include "exit_when_shown.h"
#include "plugin_window.h"
#include "quor_application.h"
#include "window_embedding.h"

#include <QWindow>

#include <cstdio>
#include <exception>
#include <memory>

// Entry point of a plugin's editor, loaded by quor-plugin-window: the
// window inside the host's X11 window `parent`, tied to its plugin by the
// channel socket `channel`. A byte on `terminationFd` ends it.
extern "C" int quorPluginWindowMain(int argc, char **argv, unsigned long long parent, int channel, int terminationFd)
{
    QuorApplication app(argc, argv);
    endOnSignal(terminationFd, [] {});
    std::unique_ptr<PluginWindow> editor;
    std::unique_ptr<QWindow> host;
    try {
        editor = std::make_unique<PluginWindow>(channel);
        host = embedInto(editor->window(), static_cast<WId>(parent));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "quor-plugin-window: %s\n", error.what());
        return 1;
    }
    if (!host) {
        std::fprintf(stderr, "quor-plugin-window: this display cannot hold the window in the host's\n");
        return 1;
    }
    editor->window().show();
    exitWhenShownIfAsked(editor->window());
    const int code = QuorApplication::exec();
    editor.reset(); // before the host's window it lay in
    return code;
}
