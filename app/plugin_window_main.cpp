// quor-plugin-window: a plugin's editor, in a process of its own so that no
// Qt is ever loaded into a host. The plugin starts it with the host's window
// and one end of a socket pair; it loads the editor module and runs the
// window there until the plugin closes the socket, the plugin's process
// dies, or a termination signal comes.
#include "on_demand_module.h"
#include "plugin_window_arguments.h"
#include "termination_signals.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

// A host's descriptors (its files, sockets, devices) are none of this
// program's business, and one kept open here could hold a host's resource
// past the host's own use of it.
void closeInheritedDescriptors(int channel)
{
    if (channel > 3)
        close_range(3, static_cast<unsigned>(channel) - 1, 0);
    close_range(static_cast<unsigned>(channel) + 1, ~0U, 0);
}

// The plugin's process ending (its host crashing, or killed) ends this one
// with it, as SIGTERM. A parent that died before that was asked is no
// longer the parent.
bool endWithParent()
{
    const pid_t parent = getppid();
    return prctl(PR_SET_PDEATHSIG, SIGTERM) == 0 && getppid() == parent;
}

// The host's scale is the window's only one: a host that asks for 200 % on
// a screen of twice the usual density has counted the density in already.
void setScale(int percent)
{
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
    unsetenv("QT_SCREEN_SCALE_FACTORS");
    if (percent == 150)
        setenv("QT_SCALE_FACTOR", "1.5", 1);
    else if (percent == 200)
        setenv("QT_SCALE_FACTOR", "2", 1);
    else
        unsetenv("QT_SCALE_FACTOR");
}

} // namespace

int main(int argc, char **argv)
{
    const auto arguments = quor::readPluginWindowArguments({argv, static_cast<std::size_t>(argc)});
    if (!arguments) {
        std::fprintf(stderr, "usage: quor-plugin-window --parent <X11 window id> --channel <fd> [--scale 100|150|200]\n");
        return 2;
    }
    closeInheritedDescriptors(arguments->channel);
    if (!endWithParent())
        return 0;
    const int terminationFd = quor::catchTerminationSignals();
    setScale(arguments->scale);
    // The window lies in an X11 window: the editor runs on X11 also on a
    // Wayland desktop.
    setenv("QT_QPA_PLATFORM", "xcb", 0);

    using WindowMain = int (*)(int, char **, unsigned long long, int, int);
    WindowMain windowMain = nullptr;
    try {
        windowMain = reinterpret_cast<WindowMain>(
            onDemandModuleEntry(onDemandModulePath("libquor-gui.so"), "quorPluginWindowMain"));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "quor-plugin-window: cannot load the editor: %s\n", error.what());
        return 1;
    }
    char *qtArguments[] = {argv[0], nullptr};
    int qtArgumentCount = 1;
    const int code = windowMain(qtArgumentCount, qtArguments, arguments->parent, arguments->channel, terminationFd);
    if (const int signo = quor::caughtTerminationSignal())
        quor::endBySignal(signo);
    return code;
}
