/*
 * Test helpers that stand in for a plugin host on X11. HostWindow opens a display, creates a
 * window and waits until the window manager shows it, then polls its children for the editor's
 * window. EditorProcess starts the editor program with one end of a Unix socket pair on descriptor
 * 3 and wraps the other end in an EditorChannel. The editor is started either directly or through
 * a forked starter that passes its pid back over a pipe and then stays paused. The message helpers
 * drain the channel with 20 ms polls until a deadline, and endsWithin reaps the editor so the
 * destructor skips killing it.
 */
#include "editor_process.h"

#include <X11/Xlib.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

// The test's environment is passed on unchanged to the editor.
extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

pid_t spawnEditor(const std::string &program, WindowId parent, const std::vector<std::string> &extra, int childEnd)
{
    // The editor is told that descriptor 3 is its channel; the adddup2 action below puts the
    // socket end there.
    std::vector<std::string> words{program, "--parent", std::to_string(parent), "--channel", "3"};
    words.insert(words.end(), extra.begin(), extra.end());
    std::vector<char *> argv;
    // argv points into the strings of words, which must live until posix_spawn returns.
    for (std::string &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The pair is made close-on-exec, but the copy that dup2 makes does not carry that flag, so
    // descriptor 3 survives into the editor.
    posix_spawn_file_actions_adddup2(&actions, childEnd, 3);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // -1 when posix_spawn fails, which the EditorProcess constructor turns into an exception.
    return error == 0 ? pid : -1;
}

} // namespace

HostWindow::HostWindow(int width, int height) : display_(XOpenDisplay(nullptr))
{
    if (!display_)
        throw std::runtime_error("no X display");
    Display *display = display_;
    const int screen = DefaultScreen(display);
    window_ = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), 0, BlackPixel(display, screen), WhitePixel(display, screen));
    XStoreName(display, window_, "host");
    // As a host shows its plugin's window before it embeds the editor: the
    // window manager maps it in its own time, and a child of an unmapped
    // window is never shown. A manager that has only just started may not act
    // on the first request (openbox, on a busy machine, left the suite's
    // first host window unshown for 20 s), so it is asked again each second.
    const auto end = Clock::now() + std::chrono::seconds(20);
    // The zero time point makes the first pass of the loop send the map request at once.
    auto askedAt = Clock::time_point{};
    XWindowAttributes attributes{};
    // Polls every 10 ms until the window is viewable or XGetWindowAttributes fails.
    while (XGetWindowAttributes(display, window_, &attributes) && attributes.map_state != IsViewable) {
        if (Clock::now() > end) {
            // A constructor that throws runs no destructor, so the window and the display are
            // released here.
            XDestroyWindow(display, window_);
            XCloseDisplay(display);
            throw std::runtime_error("the window manager never showed the host's window");
        }
        if (Clock::now() - askedAt >= std::chrono::seconds(1)) {
            XMapWindow(display, window_);
            XSync(display, False);
            askedAt = Clock::now();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

HostWindow::~HostWindow()
{
    XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
}

WindowId HostWindow::shownChild(int width, int height, std::chrono::milliseconds limit) const
{
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        WindowId found = 0;
        if (XQueryTree(display_, window_, &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count && !found; ++i) {
                XWindowAttributes a{};
                // Only a viewable child at 0,0 with exactly the asked size counts; the first such
                // child ends the scan.
                if (XGetWindowAttributes(display_, children[i], &a) && a.map_state == IsViewable && a.x == 0 &&
                    a.y == 0 && a.width == width && a.height == height)
                    found = children[i];
            }
            // The child list is freed on each pass before the next query.
            XFree(children);
        }
        if (found)
            return found;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}

std::string HostWindow::describeChildren() const
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    std::string text = "children of the host's window:";
    if (!XQueryTree(display_, window_, &root, &parent, &children, &count))
        return text + " none known";
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a{};
        if (XGetWindowAttributes(display_, children[i], &a))
            text += " [" + std::to_string(a.width) + "x" + std::to_string(a.height) + " at " + std::to_string(a.x) +
                    "," + std::to_string(a.y) + (a.map_state == IsViewable ? ", shown]" : ", not shown]");
    }
    XFree(children);
    // A query that succeeded with no children ends with "none", unlike a failed query's "none
    // known".
    return count ? text : text + " none";
}

EditorProcess::EditorProcess(const std::string &program, WindowId parent, std::vector<std::string> extra, bool byChild)
{
    int ends[2];
    // Both ends are close-on-exec, so neither leaks into other programs this test spawns; the
    // editor gets its end only through the dup2 to descriptor 3.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        throw std::runtime_error("no socket pair");
    if (!byChild) {
        pid_ = spawnEditor(program, parent, extra, ends[1]);
    } else {
        int pidPipe[2];
        if (pipe(pidPipe) != 0)
            throw std::runtime_error("no pipe");
        // The starter spawns the editor as its own child, so killing the starter leaves the editor
        // without its parent.
        starter_ = fork();
        if (starter_ == 0) {
            close(ends[0]);
            const pid_t editor = spawnEditor(program, parent, extra, ends[1]);
            (void)!write(pidPipe[1], &editor, sizeof editor);
            // The starter never returns into the test code; it pauses until the destructor kills
            // it.
            for (;;)
                pause();
        }
        close(pidPipe[1]);
        // A short read, such as when the starter died before writing, leaves the pid at -1, and
        // the constructor throws below.
        if (read(pidPipe[0], &pid_, sizeof pid_) != sizeof pid_)
            pid_ = -1;
        close(pidPipe[0]);
    }
    // This process keeps only its own end; the editor's end is no longer held here.
    close(ends[1]);
    // The channel is made before the pid check; if that check throws, the already constructed
    // channel_ is destroyed with the object.
    channel_ = std::make_unique<quor::link::EditorChannel>(ends[0]);
    if (pid_ <= 0)
        throw std::runtime_error("cannot start " + program);
}

EditorProcess::~EditorProcess()
{
    if (!reaped_ && pid_ > 0) {
        // An editor still running, or ended but not reaped, is killed and reaped so that no zombie
        // outlives the test.
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (starter_ > 0) {
        kill(starter_, SIGKILL);
        waitpid(starter_, nullptr, 0);
    }
}

std::optional<quor::link::Message> EditorProcess::waitFor(quor::link::MessageKind kind, std::chrono::milliseconds limit)
{
    const auto end = Clock::now() + limit;
    // A channel_ reset by closeChannel makes this return nullopt at once.
    while (channel_ && Clock::now() < end) {
        // Messages of other kinds that arrive first are dropped.
        for (const quor::link::Message &message : channel_->receive())
            if (message.kind == kind)
                return message;
        // Closure is checked after draining, so messages sent just before the editor closed its
        // end are still seen.
        if (channel_->closed())
            return std::nullopt;
        pollfd readable{channel_->socket(), POLLIN, 0};
        // Waits at most 20 ms for data, so the deadline is checked often.
        poll(&readable, 1, 20);
    }
    return std::nullopt;
}

std::vector<quor::link::Message> EditorProcess::messagesUntilQuiet(std::chrono::milliseconds quiet,
                                                                  std::chrono::milliseconds limit)
{
    std::vector<quor::link::Message> all;
    const auto end = Clock::now() + limit;
    auto lastHeard = Clock::now();
    // Example: with quiet at 200 ms and messages every 50 ms, the loop runs until the editor is
    // silent for 200 ms or limit passes.
    while (channel_ && Clock::now() < end && Clock::now() - lastHeard < quiet) {
        const auto messages = channel_->receive();
        if (!messages.empty())
            lastHeard = Clock::now();
        all.insert(all.end(), messages.begin(), messages.end());
        pollfd readable{channel_->socket(), POLLIN, 0};
        poll(&readable, 1, 20);
    }
    return all;
}

bool EditorProcess::endsWithin(std::chrono::milliseconds limit)
{
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
        // WNOHANG returns at once, and only the editor's parent or its subreaper can reap it.
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            // Marking it reaped keeps the destructor from signalling a pid that may since belong
            // to another process.
            reaped_ = true;
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}
