#include "host_window.h"
#include "lv2_ui_host.h"
#include "plugin_description.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

using quor::plugin::Lv2UiHost;
namespace fs = std::filesystem;

namespace {

// A host with the bundle's window open in its plugin window.
struct OpenLv2Window {
    OpenLv2Window() { opened = ui.open(host.id()); }
    void idle() { ui.idle(); }
    bool editorShown() const { return !host.descendants(ui.widget()).empty(); }

    HostWindow host;
    Lv2UiHost ui;
    bool opened = false;
};

bool noEditorWithinASecond(unsigned long parent)
{
    return idleUntil([] {}, [&] { return editorsEmbeddedIn(parent).empty(); }, std::chrono::seconds(1));
}

} // namespace

TEST(Lv2Window, TheEditorEmbedsInTheHostsWindowAndTheHostTakesItsSize)
{
    OpenLv2Window window;
    ASSERT_TRUE(window.opened) << (window.ui.logged().empty() ? "" : window.ui.logged().front());
    const auto below = window.host.descendants(window.host.id());
    EXPECT_NE(std::find(below.begin(), below.end(), window.ui.widget()), below.end());
    EXPECT_EQ(editorsEmbeddedIn(window.ui.widget()).size(), 1u);
    ASSERT_TRUE(idleUntil([&] { window.idle(); }, [&] { return window.editorShown(); }));
    // The editor says its size; the host is asked for it and the child takes it.
    EXPECT_TRUE(idleUntil([&] { window.idle(); }, [&] {
        return window.ui.width() > 0 &&
               window.host.size(window.ui.widget()) == std::make_pair(window.ui.width(), window.ui.height());
    }));
}

TEST(Lv2Window, ClosingTheWindowLeavesNoEditorWithinASecond)
{
    OpenLv2Window window;
    ASSERT_TRUE(window.opened);
    ASSERT_TRUE(idleUntil([&] { window.idle(); }, [&] { return window.editorShown(); }));
    const unsigned long parent = window.ui.widget();
    window.ui.close();
    EXPECT_TRUE(noEditorWithinASecond(parent));
}

TEST(Lv2Window, AKilledHostLeavesNoEditorWithinASecond)
{
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t host = fork();
    if (host == 0) {
        OpenLv2Window window;
        unsigned long parent = window.opened ? window.ui.widget() : 0;
        idleUntil([&] { window.idle(); }, [&] { return window.editorShown(); });
        (void)!write(ready[1], &parent, sizeof parent);
        for (;;)
            window.idle();
    }
    close(ready[1]);
    unsigned long parent = 0;
    ASSERT_EQ(read(ready[0], &parent, sizeof parent), static_cast<ssize_t>(sizeof parent));
    close(ready[0]);
    ASSERT_NE(parent, 0u);
    ASSERT_EQ(editorsEmbeddedIn(parent).size(), 1u);
    kill(host, SIGKILL);
    waitpid(host, nullptr, 0);
    EXPECT_TRUE(noEditorWithinASecond(parent));
}

// An installed bundle whose editor program is missing: the window does not
// open, the host's log says why, and the sound is not touched.
TEST(Lv2Window, WithoutTheEditorProgramTheWindowFailsWithAMessageInTheHostsLog)
{
    char folder[] = "/tmp/quor-lv2-window-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const fs::path bundle = fs::path(folder) / "lib/lv2/quor.lv2";
    fs::create_directories(bundle);
    fs::copy(QUOR_LV2_BUNDLE_DIR, bundle, fs::copy_options::recursive);
    {
        HostWindow host;
        Lv2UiHost ui(bundle.string() + "/");
        EXPECT_FALSE(ui.open(host.id()));
        ASSERT_EQ(ui.logged().size(), 1u);
        EXPECT_NE(ui.logged()[0].find("cannot open the window"), std::string::npos) << ui.logged()[0];
        EXPECT_NE(ui.logged()[0].find(fs::path(folder) / "lib/quor/quor-plugin-window"), std::string::npos)
            << ui.logged()[0];
    }
    fs::remove_all(folder);
}
