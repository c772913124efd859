/*
 * Gives window tests a top-level X11 window and helpers to see what an editor does with it.
 * HostWindow opens a display connection of its own and maps a window. descendants() and size()
 * query the server through that connection, so they also see child windows that other processes
 * created under id(). idleUntil() polls a host callback until a condition holds,
 * editorsEmbeddedIn() finds editor processes by their command line in /proc, and xdotool() drives
 * input through the external tool.
 */
#include "host_window.h"

#include <X11/Xlib.h>

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

HostWindow::HostWindow(int width, int height)
{
    display_ = XOpenDisplay(nullptr);
    // This throws before any window exists, so there is nothing for the destructor to release.
    if (!display_)
        throw std::runtime_error("no X display: run the window tests under Xvfb");
    // The window sits at the root's origin, with border width 0 and a white background.
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), 0, 0, WhitePixel(display_, DefaultScreen(display_)));
    XStoreName(display_, window_, "quor test host");
    XMapWindow(display_, window_);
    // Shown once the window manager has mapped it; a busy one may take a
    // while, and a test goes on after five seconds either way.
    for (int i = 0; i < 500; ++i) {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display_, window_, &attributes);
        if (attributes.map_state == IsViewable)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

HostWindow::~HostWindow()
{
    XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
}

// Each child is added and then recursed into at once, so a parent always comes before its own
// children in the result.
std::vector<unsigned long> HostWindow::descendants(unsigned long window) const
{
    std::vector<unsigned long> found;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    // Flushes this connection's requests and waits for the server, so the tree read next reflects
    // them.
    XSync(display_, False);
    // A window that no longer exists makes the query fail, and its subtree then comes back empty.
    if (!XQueryTree(display_, window, &root, &parent, &children, &count))
        return found;
    for (unsigned i = 0; i < count; ++i) {
        found.push_back(children[i]);
        for (unsigned long below : descendants(children[i]))
            found.push_back(below);
    }
    // XQueryTree allocates the child list; it is freed only after the loop has recursed through
    // every entry.
    if (children)
        XFree(children);
    return found;
}

std::pair<int, int> HostWindow::size(unsigned long window) const
{
    XWindowAttributes attributes{};
    // A failed query, as for a destroyed window, gives {0, 0}.
    if (!XGetWindowAttributes(display_, window, &attributes))
        return {0, 0};
    return {attributes.width, attributes.height};
}

// step runs before each check of done, so a condition that holds only after one host callback is
// seen on the first pass. A zero limit runs neither and returns false.
bool idleUntil(const std::function<void()> &step, const std::function<bool()> &done, std::chrono::milliseconds limit,
               std::chrono::milliseconds period)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        step();
        if (done())
            return true;
        std::this_thread::sleep_for(period);
    }
    return false;
}

std::vector<pid_t> editorsEmbeddedIn(unsigned long parent)
{
    std::vector<pid_t> found;
    // /proc/PID/cmdline holds the arguments separated by NUL bytes. This matches an argument
    // ending in quor-plugin-window, then exactly --parent, then the decimal window ID, as in
    // ...\0--parent\0123\0. The closing NUL keeps 123 from matching 1234.
    const std::string wanted = std::string("quor-plugin-window") + '\0' + "--parent" + '\0' + std::to_string(parent) + '\0';
    DIR *proc = opendir("/proc");
    while (dirent *entry = proc ? readdir(proc) : nullptr) {
        // Entries that are not numbers, such as self, give 0 from atoi and are skipped.
        const pid_t pid = std::atoi(entry->d_name);
        if (pid <= 0)
            continue;
        // A process that exits before it is read yields empty text and so no match.
        std::ifstream in("/proc/" + std::string(entry->d_name) + "/cmdline");
        std::stringstream text;
        text << in.rdbuf();
        if (text.str().find(wanted) != std::string::npos)
            found.push_back(pid);
    }
    if (proc)
        closedir(proc);
    return found;
}

// std::system gives 0 only when the shell ran and the command exited with status 0.
bool xdotool(const std::string &arguments) { return std::system(("xdotool " + arguments).c_str()) == 0; }
