#include "../clap/clap_host.h"
#include "../vst3/vst3_host.h"
#include "editor_gestures.h"
#include "host_window.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

// What the plugin reported to the host about the handled parameter, in the
// same form for both formats: values are the parameter's own (plain) values.
struct Gesture {
    enum Kind { begin, value, end } kind;
    double plain;
};

// A CLAP host showing the plugin's window.
struct Clap {
    bool open(unsigned long parent) { return plugin.openWindow(parent); }
    void close() { plugin.closeWindow(); }
    // In the parameter's own values.
    void automateHandledToZero() { plugin.setParameter(plugin.recorded().size(), kHandledParameter, 0.0); }
    std::vector<Gesture> gestures() const
    {
        std::vector<Gesture> gestures;
        for (const auto &event : plugin.sentEvents())
            if (event.id == static_cast<clap_id>(kHandledParameter))
                gestures.push_back({event.type == CLAP_EVENT_PARAM_GESTURE_BEGIN ? Gesture::begin
                                    : event.type == CLAP_EVENT_PARAM_GESTURE_END ? Gesture::end
                                                                                 : Gesture::value,
                                    event.value});
        return gestures;
    }
    std::pair<int, int> requestedSize() const
    {
        const auto [width, height] = plugin.requestedSize();
        return {static_cast<int>(width), static_cast<int>(height)};
    }

    ClapHost plugin{QUOR_CLAP_PLUGIN, 48000};
};

// A VST3 host with the plugin's view attached.
struct Vst3 {
    static constexpr v3_param_id kHandledId = 2083 + kHandledParameter;

    bool open(unsigned long parent) { return plugin.openView(parent); }
    void close() { plugin.closeView(); }
    // Normalized: 0 is the range's low end, the slider's position 0.
    void automateHandledToZero() { plugin.setParameter(plugin.recorded().size(), kHandledId, 0.0); }
    std::vector<Gesture> gestures() const
    {
        std::vector<Gesture> gestures;
        for (const auto &edit : plugin.edits())
            if (edit.id == kHandledId)
                gestures.push_back({edit.kind == Vst3Host::Edit::begin ? Gesture::begin
                                    : edit.kind == Vst3Host::Edit::end ? Gesture::end
                                                                       : Gesture::value,
                                    plugin.plainOf(kHandledId, edit.normalized)});
        return gestures;
    }
    std::pair<int, int> requestedSize() const { return plugin.requestedSize(); }

    Vst3Host plugin{QUOR_VST3_PLUGIN, 48000, false};
};

// The format's host with the plugin's window open in its plugin window.
template <typename Format>
class Window : public testing::Test {
protected:
    Window() { opened = format.open(host.id()); }
    // The host's timers, and the audio blocks that carry the host's automation
    // and the plugin's events to the host.
    void tick()
    {
        format.plugin.tickTimers();
        format.plugin.playUntil(recorded().size() + 64);
    }
    const std::vector<float> &recorded() const { return format.plugin.recorded(); }
    bool editorShown() const { return !host.descendants(host.id()).empty(); }
    int editorHeight() const { return format.requestedSize().second; }
    // Shown, with its size known; the editor's own window.
    unsigned long editor()
    {
        if (!idleUntil([&] { tick(); }, [&] { return editorShown() && editorHeight() > 0; }))
            return 0;
        return host.descendants(host.id()).front();
    }
    // The host's automation puts the handled slider at position 0.
    void automateToZero()
    {
        format.automateHandledToZero();
        idleUntil([&] { tick(); }, [] { return false; }, std::chrono::milliseconds(200));
    }

    HostWindow host;
    Format format;
    bool opened = false;
};

struct FormatName {
    template <typename Format>
    static std::string GetName(int)
    {
        return std::is_same_v<Format, Clap> ? "Clap" : "Vst3";
    }
};

using Formats = testing::Types<Clap, Vst3>;
TYPED_TEST_SUITE(Window, Formats, FormatName);

} // namespace

TYPED_TEST(Window, TheEditorEmbedsInTheHostsWindowAndAsksForItsSize)
{
    ASSERT_TRUE(this->opened);
    EXPECT_TRUE(idleUntil([&] { this->tick(); }, [&] { return editorsEmbeddedIn(this->host.id()).size() == 1; }));
    EXPECT_TRUE(idleUntil([&] { this->tick(); }, [&] { return this->editorShown(); }));
    EXPECT_TRUE(idleUntil([&] { this->tick(); }, [&] { return this->format.requestedSize().first > 0; }));
}

TYPED_TEST(Window, ClosingTheWindowLeavesNoEditorWithinASecond)
{
    ASSERT_TRUE(this->opened);
    ASSERT_TRUE(idleUntil([&] { this->tick(); }, [&] { return this->editorShown(); }));
    this->format.close();
    EXPECT_TRUE(idleUntil([] {}, [&] { return editorsEmbeddedIn(this->host.id()).empty(); },
                          std::chrono::seconds(1)));
}

// Between the gesture's begin and end, the values of a drag to the right.
TYPED_TEST(Window, ADragInTheEditorIsBeginValuesAndEndInTheHost)
{
    ASSERT_TRUE(this->opened);
    const unsigned long editor = this->editor();
    ASSERT_NE(editor, 0u);
    this->automateToZero();
    ASSERT_TRUE(dragFromTheLeftEnd(editor, this->editorHeight()));
    ASSERT_TRUE(idleUntil([&] { this->tick(); }, [&] {
        const auto gestures = this->format.gestures();
        return !gestures.empty() && gestures.back().kind == Gesture::end;
    }, std::chrono::seconds(5)));
    const auto gestures = this->format.gestures();
    ASSERT_GE(gestures.size(), 3u);
    EXPECT_EQ(gestures.front().kind, Gesture::begin);
    std::vector<double> values;
    for (std::size_t i = 1; i + 1 < gestures.size(); ++i) {
        EXPECT_EQ(gestures[i].kind, Gesture::value);
        values.push_back(gestures[i].plain);
    }
    EXPECT_GT(values.back(), 0.0);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
}

TYPED_TEST(Window, TheHostsAutomationReachesTheEditorsSlider)
{
    ASSERT_TRUE(this->opened);
    const unsigned long editor = this->editor();
    ASSERT_NE(editor, 0u);
    this->automateToZero();
    ASSERT_TRUE(clickTheLeftEndAndStepRight(editor, this->editorHeight()));
    idleUntil([&] { this->tick(); }, [&] { return this->format.gestures().size() >= 3; }, std::chrono::seconds(5));
    std::vector<double> values;
    for (const auto &gesture : this->format.gestures())
        if (gesture.kind == Gesture::value)
            values.push_back(gesture.plain);
    EXPECT_EQ(values, std::vector<double>{1.0});
}

// Play is a note in the host's stream: the plugin's output sounds.
TYPED_TEST(Window, PlaySoundsInThePluginsOutput)
{
    ASSERT_TRUE(this->opened);
    const unsigned long editor = this->editor();
    ASSERT_NE(editor, 0u);
    const std::size_t before = this->recorded().size();
    ASSERT_TRUE(std::all_of(this->recorded().begin(), this->recorded().end(),
                            [](float x) { return x == 0.0f; }));
    ASSERT_TRUE(clickPlay(editor, this->editorHeight()));
    EXPECT_TRUE(idleUntil([&] { this->tick(); }, [&] {
        const auto &out = this->recorded();
        return std::any_of(out.begin() + static_cast<std::ptrdiff_t>(before), out.end(), [](float x) { return x != 0.0f; });
    }, std::chrono::seconds(5)));
}
