#include "editor_gestures.h"
#include "host_window.h"
#include "lv2_ui_host.h"
#include "plugin_description.h"

#include <gtest/gtest.h>
#include <lv2/atom/atom.h>
#include <lv2/midi/midi.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <cstdint>
#include <vector>
#include <filesystem>

using quor::plugin::Lv2UiHost;
namespace fs = std::filesystem;

namespace {

// A host with the bundle's window open in its plugin window.
struct OpenLv2Window {
    OpenLv2Window() { opened = ui.open(host.id()); }
    void idle() { ui.idle(); }
    bool editorShown() const { return !host.descendants(ui.widget()).empty(); }
    // Shown, and the host asked for its size (not only the UI's size from
    // before the editor came); the editor's own window.
    unsigned long editor()
    {
        auto sizeAsked = [&] {
            return editorShown() && host.size(host.descendants(ui.widget()).front()) ==
                                        std::make_pair(ui.width(), ui.height());
        };
        if (!idleUntil([&] { idle(); }, sizeAsked))
            return 0;
        return host.descendants(ui.widget()).front();
    }
    // The host puts `port` at position 0 and lets the editor take it in.
    void automateToZero(std::uint32_t port)
    {
        ui.portEvent(port, 0.0f);
        idleUntil([&] { idle(); }, [] { return false; }, std::chrono::milliseconds(200));
    }
    // The positions the editor wrote to this port, as floats.
    std::vector<float> written(std::uint32_t port) const
    {
        std::vector<float> values;
        for (const auto &write : ui.writes())
            if (write.port == port && write.format == 0 && write.bytes.size() == sizeof(float))
                values.push_back(*reinterpret_cast<const float *>(write.bytes.data()));
        return values;
    }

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
    EXPECT_TRUE(idleUntil([&] { window.idle(); }, [&] { return editorsEmbeddedIn(window.ui.widget()).size() == 1; }));
    ASSERT_TRUE(idleUntil([&] { window.idle(); }, [&] { return window.editorShown(); }));
    // The editor says its size; the host is asked for it and the child takes it.
    EXPECT_TRUE(idleUntil([&] { window.idle(); }, [&] {
        return window.ui.width() > 0 &&
               window.host.size(window.ui.widget()) == std::make_pair(window.ui.width(), window.ui.height());
    }));
}

// A host that grows its window to each size the UI asks for but never
// shrinks it, as Ardour's does, ends at the editor's size: no size the UI
// asks for before the editor's is larger.
TEST(Lv2Window, NoSizeAskedIsLargerThanTheEditors)
{
    OpenLv2Window window;
    ASSERT_TRUE(window.opened);
    const unsigned long editor = window.editor();
    ASSERT_NE(editor, 0u);
    const auto [width, height] = window.host.size(editor);
    for (const auto &[askedWidth, askedHeight] : window.ui.sizesAsked()) {
        EXPECT_LE(askedWidth, width);
        EXPECT_LE(askedHeight, height);
    }
}

constexpr std::uint32_t kHandledPort = quor::plugin::controlPort(kHandled);

// A drag writes the port between the host's touch and release.
TEST(Lv2Window, ADragInTheEditorIsTouchValuesAndReleaseInTheHost)
{
    OpenLv2Window window;
    ASSERT_TRUE(window.opened);
    const unsigned long editor = window.editor();
    ASSERT_NE(editor, 0u);
    window.automateToZero(kHandledPort);
    ASSERT_TRUE(dragFromTheLeftEnd(editor, window.ui.height()));
    ASSERT_TRUE(idleUntil([&] { window.idle(); }, [&] {
        return !window.ui.touches().empty() && !window.ui.touches().back().grabbed;
    }, std::chrono::seconds(5)));
    const auto &touches = window.ui.touches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].port, kHandledPort);
    EXPECT_TRUE(touches[0].grabbed);
    EXPECT_EQ(touches[1].port, kHandledPort);
    const auto values = window.written(kHandledPort);
    ASSERT_FALSE(values.empty());
    EXPECT_GT(values.back(), 0.0f);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end())) << "a drag to the right only grows";
}

// The host moves the slider's handle to its left end: a click there takes
// hold of the handle, and a step from it to the right gives position 1.
TEST(Lv2Window, TheHostsMoveReachesTheEditorsSlider)
{
    OpenLv2Window window;
    ASSERT_TRUE(window.opened);
    const unsigned long editor = window.editor();
    ASSERT_NE(editor, 0u);
    window.automateToZero(kHandledPort);
    ASSERT_TRUE(clickTheLeftEndAndStepRight(editor, window.ui.height()));
    idleUntil([&] { window.idle(); }, [&] { return !window.written(kHandledPort).empty(); }, std::chrono::seconds(5));
    EXPECT_EQ(window.written(kHandledPort), std::vector<float>{1.0f});
}

// Play is a note-on atom the host passes to the instrument's MIDI input,
// as it passes any UI's events to a plugin's port.
TEST(Lv2Window, PlayIsANoteOnIntoTheMidiInput)
{
    OpenLv2Window window;
    ASSERT_TRUE(window.opened);
    const unsigned long editor = window.editor();
    ASSERT_NE(editor, 0u);
    ASSERT_TRUE(clickPlay(editor, window.ui.height()));
    const LV2_URID transfer = window.ui.urid(LV2_ATOM__eventTransfer);
    auto played = [&] {
        for (const auto &write : window.ui.writes())
            if (write.port == quor::plugin::kMidiInPort && write.format == transfer)
                return &write;
        return static_cast<const Lv2UiHost::Write *>(nullptr);
    };
    ASSERT_TRUE(idleUntil([&] { window.idle(); }, [&] { return played() != nullptr; }, std::chrono::seconds(5)));
    const auto &bytes = played()->bytes;
    ASSERT_EQ(bytes.size(), sizeof(LV2_Atom) + 3);
    LV2_Atom atom{};
    std::memcpy(&atom, bytes.data(), sizeof atom);
    EXPECT_EQ(atom.type, window.ui.urid(LV2_MIDI__MidiEvent));
    EXPECT_EQ(atom.size, 3u);
    EXPECT_EQ(bytes[sizeof atom], 0x90);
    EXPECT_GT(bytes[sizeof atom + 2], 0);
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
