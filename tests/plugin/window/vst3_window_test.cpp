#include "../vst3/vst3_host.h"
#include "host_window.h"

#include <gtest/gtest.h>

namespace {

// A VST3 host with the plugin's view attached to its plugin window.
struct OpenVst3View {
    OpenVst3View() { opened = plugin.openView(host.id()); }
    void tick() { plugin.tickTimers(); }
    bool editorShown() const { return !host.descendants(host.id()).empty(); }

    HostWindow host;
    Vst3Host plugin{QUOR_VST3_PLUGIN, 48000, false};
    bool opened = false;
};

} // namespace

TEST(Vst3Window, TheEditorEmbedsInTheHostsWindowAndAsksForItsSize)
{
    OpenVst3View window;
    ASSERT_TRUE(window.opened);
    EXPECT_EQ(editorsEmbeddedIn(window.host.id()).size(), 1u);
    EXPECT_TRUE(idleUntil([&] { window.tick(); }, [&] { return window.editorShown(); }));
    EXPECT_TRUE(idleUntil([&] { window.tick(); }, [&] { return window.plugin.requestedSize().first > 0; }));
}

TEST(Vst3Window, ClosingTheViewLeavesNoEditorWithinASecond)
{
    OpenVst3View window;
    ASSERT_TRUE(window.opened);
    ASSERT_TRUE(idleUntil([&] { window.tick(); }, [&] { return window.editorShown(); }));
    window.plugin.closeView();
    EXPECT_TRUE(idleUntil([] {}, [&] { return editorsEmbeddedIn(window.host.id()).empty(); },
                          std::chrono::seconds(1)));
}
