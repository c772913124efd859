/*
 * Runs the same editor checks as the CLAP test through a VST3 host: the view attaches to the host
 * window, reports its size, goes away on close, brackets a drag in begin and end edits, and Play
 * makes sound. OpenVst3View attaches the view in its constructor. Each test calls editor() before
 * sending X input, because the click points depend on the requested height. After that, tick()
 * drives the run loop's timers and the audio blocks that carry automation to the plugin. The view
 * reports edits in normalized values, and plainOf turns them back into the parameter's own values
 * where a test needs them.
 */
#include "../vst3/vst3_host.h"
#include "editor_gestures.h"
#include "host_window.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A VST3 host with the plugin's view attached to its plugin window.
struct OpenVst3View {
    // Keeps the attach result so that each test can assert it first.
    OpenVst3View() { opened = plugin.openView(host.id()); }
    // The run loop's timers, and the audio blocks that carry the host's automation.
    void tick()
    {
        plugin.tickTimers();
        // The target is 64 past the current recording length, so every tick plays one more stretch
        // of audio.
        plugin.playUntil(plugin.recorded().size() + 64);
    }
    bool editorShown() const { return !host.descendants(host.id()).empty(); }
    unsigned long editor()
    {
        // Waits for a child window and a nonzero requested height, since the gesture points are
        // measured up from the editor's bottom. Returns 0 on timeout.
        if (!idleUntil([&] { tick(); }, [&] { return editorShown() && plugin.requestedSize().second > 0; }))
            return 0;
        // The first descendant of the host window is used as the editor window.
        return host.descendants(host.id()).front();
    }
    // The host's automation puts the handled slider at position 0.
    void automateToZero()
    {
        // Here 0.0 is normalized, the low end of the range. The change is timed at the current
        // recording length so that the next played block carries it.
        plugin.setParameter(plugin.recorded().size(), kHandledId, 0.0);
        // The predicate is always false, so this ticks for the full 200 ms to let the view pick up
        // the automated value.
        idleUntil([&] { tick(); }, [] { return false; }, std::chrono::milliseconds(200));
    }
    // Filters the recorded edits to one id while keeping their order of arrival.
    std::vector<Vst3Host::Edit> editsOf(v3_param_id id) const
    {
        std::vector<Vst3Host::Edit> edits;
        for (const auto &edit : plugin.edits())
            if (edit.id == id)
                edits.push_back(edit);
        return edits;
    }
    // The view's parameter ids are the handled parameter's number plus a fixed offset.
    // automateToZero, editsOf and plainOf all take this id.
    static constexpr v3_param_id kHandledId = 2083 + kHandledParameter;

    HostWindow host;
    Vst3Host plugin{QUOR_VST3_PLUGIN, 48000, false};
    bool opened = false;
};

} // namespace

TEST(Vst3Window, TheEditorEmbedsInTheHostsWindowAndAsksForItsSize)
{
    OpenVst3View window;
    ASSERT_TRUE(window.opened);
    // Exactly one embedded editor is expected; a second one would fail this check.
    EXPECT_TRUE(idleUntil([&] { window.tick(); }, [&] { return editorsEmbeddedIn(window.host.id()).size() == 1; }));
    EXPECT_TRUE(idleUntil([&] { window.tick(); }, [&] { return window.editorShown(); }));
    EXPECT_TRUE(idleUntil([&] { window.tick(); }, [&] { return window.plugin.requestedSize().first > 0; }));
}

TEST(Vst3Window, ClosingTheViewLeavesNoEditorWithinASecond)
{
    OpenVst3View window;
    ASSERT_TRUE(window.opened);
    ASSERT_TRUE(idleUntil([&] { window.tick(); }, [&] { return window.editorShown(); }));
    // After the view is closed, the wait below runs no ticks, so the editor must go away by
    // itself.
    window.plugin.closeView();
    EXPECT_TRUE(idleUntil([] {}, [&] { return editorsEmbeddedIn(window.host.id()).empty(); },
                          std::chrono::seconds(1)));
}

// Between the edit's begin and end, the values of a drag to the right.
TEST(Vst3Window, ADragInTheEditorIsBeginEditsAndEndInTheHost)
{
    OpenVst3View window;
    ASSERT_TRUE(window.opened);
    const unsigned long editor = window.editor();
    ASSERT_NE(editor, 0u);
    window.automateToZero();
    // Returns false when the X input could not be sent.
    ASSERT_TRUE(dragFromTheLeftEnd(editor, window.plugin.requestedSize().second));
    ASSERT_TRUE(idleUntil([&] { window.tick(); }, [&] {
        const auto edits = window.editsOf(OpenVst3View::kHandledId);
        return !edits.empty() && edits.back().kind == Vst3Host::Edit::end;
    }, std::chrono::seconds(5)));
    const auto edits = window.editsOf(OpenVst3View::kHandledId);
    // Three edits is the minimum for a begin, at least one perform, and an end.
    ASSERT_GE(edits.size(), 3u);
    EXPECT_EQ(edits.front().kind, Vst3Host::Edit::begin);
    std::vector<double> values;
    // Indices run from 1 to size-2. For example, 4 edits gives perform checks at indices 1 and 2.
    for (std::size_t i = 1; i + 1 < edits.size(); ++i) {
        EXPECT_EQ(edits[i].kind, Vst3Host::Edit::perform);
        // The drag check compares normalized values directly.
        values.push_back(edits[i].normalized);
    }
    EXPECT_GT(values.back(), 0.0);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
}

TEST(Vst3Window, TheHostsAutomationReachesTheEditorsSlider)
{
    OpenVst3View window;
    ASSERT_TRUE(window.opened);
    const unsigned long editor = window.editor();
    ASSERT_NE(editor, 0u);
    window.automateToZero();
    ASSERT_TRUE(clickTheLeftEndAndStepRight(editor, window.plugin.requestedSize().second));
    // The wait's result is ignored; the exact comparison below reports what actually arrived.
    idleUntil([&] { window.tick(); }, [&] { return window.editsOf(OpenVst3View::kHandledId).size() >= 3; },
              std::chrono::seconds(5));
    std::vector<double> values;
    for (const auto &edit : window.editsOf(OpenVst3View::kHandledId))
        if (edit.kind == Vst3Host::Edit::perform)
            values.push_back(window.plugin.plainOf(OpenVst3View::kHandledId, edit.normalized));
    // The click on the handle at 0 must produce no perform, and the Right step exactly one.
    EXPECT_EQ(values, std::vector<double>{1.0});
}

// Play is a note in the host's stream: the plugin's output sounds.
TEST(Vst3Window, PlaySoundsInThePluginsOutput)
{
    OpenVst3View window;
    ASSERT_TRUE(window.opened);
    const unsigned long editor = window.editor();
    ASSERT_NE(editor, 0u);
    // Output recorded before the click is left out of the check below.
    const std::size_t before = window.plugin.recorded().size();
    // The output must be all silence before Play, or sound found afterwards would prove nothing.
    ASSERT_TRUE(std::all_of(window.plugin.recorded().begin(), window.plugin.recorded().end(),
                            [](float x) { return x == 0.0f; }));
    ASSERT_TRUE(clickPlay(editor, window.plugin.requestedSize().second));
    EXPECT_TRUE(idleUntil([&] { window.tick(); }, [&] {
        const auto &out = window.plugin.recorded();
        // Only samples from `before` onward are searched.
        return std::any_of(out.begin() + static_cast<std::ptrdiff_t>(before), out.end(), [](float x) { return x != 0.0f; });
    }, std::chrono::seconds(5)));
}
