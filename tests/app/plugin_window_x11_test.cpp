// quor-plugin-window on a real X server with a window manager (run by
// with_x11_desktop.sh): it lies in the host's window, says its size, takes
// the keyboard, and ends with its channel or its parent. The bounds on
// "ends" and "arrives" are generous: what is measured is whether, not how
// fast (bench/plugin_window_times.sh measures that).
#include "editor_process.h"

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using quor::link::MessageKind;

constexpr auto kGenerous = 20s;
constexpr int kTuneParameter = 19;

class PluginWindowX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Orphans of the tests' own children come back here to be reaped.
        prctl(PR_SET_CHILD_SUBREAPER, 1);
    }

    void SetUp() override { host = std::make_unique<HostWindow>(1500, 1000); }

    std::unique_ptr<EditorProcess> start(std::vector<std::string> extra = {}, bool byChild = false)
    {
        return std::make_unique<EditorProcess>(QUOR_PLUGIN_WINDOW, host->id(), std::move(extra), byChild);
    }

    std::unique_ptr<HostWindow> host;
};

// At every scale the window lies at the host window's corner, shown, at the
// size it says, which is the whole window scaled.
TEST_F(PluginWindowX11Test, LiesInTheHostsWindowAtItsSize)
{
    std::optional<quor::link::Message> unscaled;
    for (const int scale : {100, 150, 200}) {
        SCOPED_TRACE(scale);
        auto editor = start({"--scale", std::to_string(scale)});
        const auto size = editor->waitFor(MessageKind::size, kGenerous);
        ASSERT_TRUE(size) << "no size message";
        EXPECT_NE(host->shownChild(size->first, size->second, kGenerous), 0u)
            << "no shown child of " << size->first << "x" << size->second << " in the host's window; "
            << host->describeChildren();
        if (scale == 100) {
            unscaled = size;
            // The controls' area, 689 pixels wide, whatever the screen's own
            // scale: the host's is the only one.
            EXPECT_EQ(size->first, 689);
        }
        ASSERT_TRUE(unscaled);
        EXPECT_NEAR(size->first, unscaled->first * scale / 100.0, 1.0);
        EXPECT_NEAR(size->second, unscaled->second * scale / 100.0, 1.0);
        editor->closeChannel();
        EXPECT_TRUE(editor->endsWithin(kGenerous));
    }
}

TEST_F(PluginWindowX11Test, EndsWhenTheChannelCloses)
{
    auto editor = start();
    ASSERT_TRUE(editor->waitFor(MessageKind::size, kGenerous));
    editor->closeChannel();
    EXPECT_TRUE(editor->endsWithin(kGenerous));
}

TEST_F(PluginWindowX11Test, EndsWhenTerminated)
{
    auto editor = start();
    ASSERT_TRUE(editor->waitFor(MessageKind::size, kGenerous));
    kill(editor->pid(), SIGTERM);
    EXPECT_TRUE(editor->endsWithin(kGenerous));
}

// The channel stays open: the parent's death alone ends the editor.
TEST_F(PluginWindowX11Test, EndsWhenItsParentDies)
{
    auto editor = start({}, true);
    ASSERT_TRUE(editor->waitFor(MessageKind::size, kGenerous));
    kill(editor->starter(), SIGKILL);
    EXPECT_TRUE(editor->endsWithin(kGenerous));
}

// A click into the Tune field gives it the keyboard, inside the host's
// window under a window manager: typed cents arrive at the plugin, wherever
// the pointer is then.
TEST_F(PluginWindowX11Test, TypingReachesTheFocusedTuneField)
{
    auto editor = start();
    const auto size = editor->waitFor(MessageKind::size, kGenerous);
    ASSERT_TRUE(size);
    const WindowId window = host->shownChild(size->first, size->second, kGenerous);
    ASSERT_NE(window, 0u);
    // The Tune field's middle: at (626, 263) + (53, 16) / 2 in the controls'
    // area, which lies below the menu bar.
    const int menuBar = size->second - 449;
    const std::string click = "xdotool mousemove --window " + std::to_string(window) + " " + std::to_string(626 + 26) +
                              " " + std::to_string(menuBar + 263 + 8) + " click 1";
    ASSERT_EQ(std::system(click.c_str()), 0);
    std::this_thread::sleep_for(300ms); // the focus moves through the X server
    // Away from the window: keys reach it by the focus, not by the pointer
    // lying over it (X gives keys to the window under the pointer when the
    // focus is on one of its ancestors, as a window manager puts it).
    ASSERT_EQ(std::system("xdotool mousemove 1590 1190"), 0);
    ASSERT_EQ(std::system("xdotool key ctrl+a type --delay 30 -- -150"), 0);
    ASSERT_EQ(std::system("xdotool key Return"), 0);
    const auto messages = editor->messagesUntilQuiet(2s, kGenerous);
    EXPECT_NE(std::find(messages.begin(), messages.end(), quor::link::valueMessage(kTuneParameter, -150)), messages.end())
        << "the typed Tune did not reach the plugin";
}

} // namespace
