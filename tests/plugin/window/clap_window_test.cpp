/*
 * Drives the plugin's CLAP editor inside a real host window and checks, through X input, that it
 * embeds, reports its size, closes, sends begin/value/end for the handled parameter, and plays
 * sound. Each test builds one OpenClapWindow, which opens the window in its constructor. The test
 * then calls editor() before any input, because the gesture helpers place their points from the
 * editor's height. After input, the test keeps calling tick(), since the plugin's timers and its
 * outgoing events only advance while the host runs them.
 */
#include "../clap/clap_host.h"
#include "editor_gestures.h"
#include "host_window.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A CLAP host with the plugin's window open in its plugin window.
struct OpenClapWindow {
    // The result is kept rather than asserted here, so each test can stop with a readable
    // assertion.
    OpenClapWindow() { opened = plugin.openWindow(host.id()); }
    // The host's timers, and the audio blocks the plugin's events to the host go out with.
    void tick()
    {
        plugin.tickTimers();
        // The target is always 64 past the current recording length, so every tick plays a further
        // stretch no matter how much has been recorded already.
        plugin.playUntil(plugin.recorded().size() + 64);
    }
    bool editorShown() const { return !host.descendants(host.id()).empty(); }
    unsigned long editor()
    {
        // Both conditions are needed, because the click points are computed from the requested
        // height. On timeout it returns 0, which the tests reject before sending any input.
        if (!idleUntil([&] { tick(); }, [&] { return editorShown() && plugin.requestedSize().second > 0; }))
            return 0;
        // The first window below the host window is taken as the editor's own window.
        return host.descendants(host.id()).front();
    }
    // The host's automation puts the handled slider at position 0.
    void automateToZero()
    {
        // Timing the change at the current recording length puts it in the next block that tick()
        // plays. The value 0.0 is in the parameter's own units.
        plugin.setParameter(plugin.recorded().size(), kHandledParameter, 0.0);
        // The predicate never holds, so ticks go on for the whole 200 ms, which gives the editor
        // time to take in the new position.
        idleUntil([&] { tick(); }, [] { return false; }, std::chrono::milliseconds(200));
    }
    // Keeps only the events for one parameter, in the order they were sent, so the tests can
    // compare first and last positions.
    std::vector<ClapHost::SentEvent> sentFor(clap_id id) const
    {
        std::vector<ClapHost::SentEvent> sent;
        for (const auto &event : plugin.sentEvents())
            if (event.id == id)
                sent.push_back(event);
        return sent;
    }

    HostWindow host;
    ClapHost plugin{QUOR_CLAP_PLUGIN, 48000};
    bool opened = false;
};

} // namespace

TEST(ClapWindow, TheEditorEmbedsInTheHostsWindowAndAsksForItsSize)
{
    OpenClapWindow window;
    ASSERT_TRUE(window.opened);
    EXPECT_TRUE(idleUntil([&] { window.tick(); }, [&] { return editorsEmbeddedIn(window.host.id()).size() == 1; }));
    EXPECT_TRUE(idleUntil([&] { window.tick(); }, [&] { return window.editorShown(); }));
    EXPECT_TRUE(idleUntil([&] { window.tick(); }, [&] { return window.plugin.requestedSize().first > 0; }));
}

TEST(ClapWindow, ClosingTheWindowLeavesNoEditorWithinASecond)
{
    OpenClapWindow window;
    ASSERT_TRUE(window.opened);
    ASSERT_TRUE(idleUntil([&] { window.tick(); }, [&] { return window.editorShown(); }));
    window.plugin.closeWindow();
    // The idle action is empty, so the editor has to disappear without the host ticking timers or
    // audio.
    EXPECT_TRUE(idleUntil([] {}, [&] { return editorsEmbeddedIn(window.host.id()).empty(); },
                          std::chrono::seconds(1)));
}

// Between the gesture's begin and end, the values of a drag to the right.
TEST(ClapWindow, ADragInTheEditorIsGestureValuesAndEndInTheHost)
{
    OpenClapWindow window;
    ASSERT_TRUE(window.opened);
    const unsigned long editor = window.editor();
    ASSERT_NE(editor, 0u);
    window.automateToZero();
    // Like the other gesture helpers, this returns false when the X input could not be sent.
    ASSERT_TRUE(dragFromTheLeftEnd(editor, static_cast<int>(window.plugin.requestedSize().second)));
    ASSERT_TRUE(idleUntil([&] { window.tick(); }, [&] {
        const auto sent = window.sentFor(kHandledParameter);
        return !sent.empty() && sent.back().type == CLAP_EVENT_PARAM_GESTURE_END;
    }, std::chrono::seconds(5)));
    const auto sent = window.sentFor(kHandledParameter);
    // Three is the least that gives a begin, at least one value, and an end.
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent.front().type, CLAP_EVENT_PARAM_GESTURE_BEGIN);
    std::vector<double> values;
    // Covers only the entries between the first and the last. For example, with 5 events it checks
    // indices 1, 2 and 3.
    for (std::size_t i = 1; i + 1 < sent.size(); ++i) {
        EXPECT_EQ(sent[i].type, CLAP_EVENT_PARAM_VALUE);
        values.push_back(sent[i].value);
    }
    EXPECT_GT(values.back(), 0.0);
    // A drag to the right may repeat a value but must never go back.
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
}

TEST(ClapWindow, TheHostsAutomationReachesTheEditorsSlider)
{
    OpenClapWindow window;
    ASSERT_TRUE(window.opened);
    const unsigned long editor = window.editor();
    ASSERT_NE(editor, 0u);
    window.automateToZero();
    ASSERT_TRUE(clickTheLeftEndAndStepRight(editor, static_cast<int>(window.plugin.requestedSize().second)));
    // The result of this wait is ignored: the expectation below reports what actually arrived.
    idleUntil([&] { window.tick(); }, [&] { return window.sentFor(kHandledParameter).size() >= 3; },
              std::chrono::seconds(5));
    std::vector<double> values;
    for (const auto &event : window.sentFor(kHandledParameter))
        if (event.type == CLAP_EVENT_PARAM_VALUE)
            values.push_back(event.value);
    // Only one value, 1.0, may arrive. The click lands on the handle that automation put at 0 and
    // changes nothing, and the single Right step moves position 0 to 1.
    EXPECT_EQ(values, std::vector<double>{1.0});
}

// Play is a note in the host's stream: the plugin's output sounds.
TEST(ClapWindow, PlaySoundsInThePluginsOutput)
{
    OpenClapWindow window;
    ASSERT_TRUE(window.opened);
    const unsigned long editor = window.editor();
    ASSERT_NE(editor, 0u);
    // Only samples recorded after this point count as the sound of the click.
    const std::size_t before = window.plugin.recorded().size();
    // The plugin must be silent before Play; otherwise the check below would prove nothing.
    ASSERT_TRUE(std::all_of(window.plugin.recorded().begin(), window.plugin.recorded().end(),
                            [](float x) { return x == 0.0f; }));
    ASSERT_TRUE(clickPlay(editor, static_cast<int>(window.plugin.requestedSize().second)));
    EXPECT_TRUE(idleUntil([&] { window.tick(); }, [&] {
        const auto &out = window.plugin.recorded();
        // The search starts at `before`, so sound recorded before the click cannot satisfy it.
        return std::any_of(out.begin() + static_cast<std::ptrdiff_t>(before), out.end(), [](float x) { return x != 0.0f; });
    }, std::chrono::seconds(5)));
}
