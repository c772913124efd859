#include "../clap/clap_host.h"
#include "host_window.h"

#include <gtest/gtest.h>

namespace {

// A CLAP host with the plugin's window open in its plugin window.
struct OpenClapWindow {
    OpenClapWindow() { opened = plugin.openWindow(host.id()); }
    void tick() { plugin.tickTimers(); }
    bool editorShown() const { return !host.descendants(host.id()).empty(); }

    HostWindow host;
    ClapHost plugin{QUOR_CLAP_PLUGIN, 48000};
    bool opened = false;
};

} // namespace

TEST(ClapWindow, TheEditorEmbedsInTheHostsWindowAndAsksForItsSize)
{
    OpenClapWindow window;
    ASSERT_TRUE(window.opened);
    EXPECT_EQ(editorsEmbeddedIn(window.host.id()).size(), 1u);
    EXPECT_TRUE(idleUntil([&] { window.tick(); }, [&] { return window.editorShown(); }));
    EXPECT_TRUE(idleUntil([&] { window.tick(); }, [&] { return window.plugin.requestedSize().first > 0; }));
}

TEST(ClapWindow, ClosingTheWindowLeavesNoEditorWithinASecond)
{
    OpenClapWindow window;
    ASSERT_TRUE(window.opened);
    ASSERT_TRUE(idleUntil([&] { window.tick(); }, [&] { return window.editorShown(); }));
    window.plugin.closeWindow();
    EXPECT_TRUE(idleUntil([] {}, [&] { return editorsEmbeddedIn(window.host.id()).empty(); },
                          std::chrono::seconds(1)));
}
