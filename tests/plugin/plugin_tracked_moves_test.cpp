// Note Tracking while the controls move: every note hears every move made
// before it, and the renders go first to what is played.
#include "plugin_session.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace quor;
using Worker = plugin::Lv2Host::Worker;

namespace {

constexpr std::size_t kKickFrames = 24978;
constexpr std::uint8_t kC2 = 36;
// A cut note's fade is over by then.
constexpr std::size_t kAfterFade = 200;

struct WorkerCase {
    std::string name;
    Worker worker;
    friend void PrintTo(const WorkerCase &c, std::ostream *out) { *out << c.name; }
};

class MovesWhileTheNoteSounds : public testing::TestWithParam<WorkerCase> {};

// C2 every half second, Start Freq stepped 0.1 s and 0.3 s after each note:
// the kick of each note is still playing when its note is rendered again,
// twice. Every note plays the last step before it, as without tracking.
TEST_P(MovesWhileTheNoteSounds, EveryNotePlaysTheLastMoveBeforeIt)
{
    constexpr std::size_t kSpacing = 22050;
    constexpr std::size_t kStep = 4410;
    constexpr int kNotes = 8;
    PluginSession session(44100, 64, GetParam().worker);
    session.setNoteTracking(true);
    for (int i = 0; i < kNotes; ++i) {
        const std::size_t note = static_cast<std::size_t>(i + 1) * kSpacing;
        session.playUntil(note - 4 * kStep);
        session.setControl(ControlId::startPitch, static_cast<float>(1000 + 100 * i));
        session.playUntil(note - 2 * kStep);
        session.setControl(ControlId::startPitch, static_cast<float>(1050 + 100 * i));
        session.noteOn(note, 127, kC2);
    }
    session.playUntil((kNotes + 1) * kSpacing);

    for (int i = 0; i < kNotes; ++i) {
        const std::vector<float> expected = freshInstanceKick({{ControlId::startPitch, 1050 + 100 * i}}, true, kC2);
        const std::size_t note = static_cast<std::size_t>(i + 1) * kSpacing;
        EXPECT_EQ(session.recordedSlice(note + kAfterFade, kSpacing - kAfterFade),
                  std::vector<float>(expected.begin() + kAfterFade, expected.begin() + kSpacing))
            << "note " << i + 1;
    }
    if (GetParam().worker == Worker::deferred) {
        EXPECT_EQ(session.allocationsOnAudioThread(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Hosts, MovesWhileTheNoteSounds,
                         testing::Values(WorkerCase{"Deferred", Worker::deferred},
                                         WorkerCase{"Immediate", Worker::immediate}),
                         [](const auto &info) { return info.param.name; });

// Renders all tracked kicks, block by block, until none is asked for.
void renderEverything(PluginSession &session)
{
    for (int before = -1; before != session.rendersRun();) {
        before = session.rendersRun();
        session.playUntil(session.recorded().size() + 64);
        session.finishRender();
    }
}

struct StruckCase {
    std::string name;
    int blocksAfterMove; // before the worker's turn
    friend void PrintTo(const StruckCase &c, std::ostream *out) { *out << c.name; }
};

class StruckNote : public testing::TestWithParam<StruckCase> {};

// A note far from the last one played is struck after a move, before the
// worker's turn: it is rendered in that turn, ahead of its neighbours (and
// of the renders ahead the move asked for), so it plays the new kick when
// struck again in the next block.
TEST_P(StruckNote, IsRenderedFirst)
{
    constexpr std::uint8_t kC4 = 60;
    PluginSession session;
    session.setNoteTracking(true);
    renderEverything(session);
    session.workerKeepsUp = false;
    const std::size_t move = session.recorded().size();
    session.setControl(ControlId::gain, 3000);
    const std::size_t strike = move + 64 * static_cast<std::size_t>(GetParam().blocksAfterMove);
    session.noteOn(strike + 10, 127, kC4);
    session.playUntil(strike + 64);
    session.finishRender();
    session.workerKeepsUp = true;
    session.noteOn(strike + 64 + 10, 127, kC4);
    session.playUntil(strike + 64 + 10 + kKickFrames);

    const std::vector<float> expected = freshInstanceKick({{ControlId::gain, 3000}}, true, kC4);
    EXPECT_EQ(session.recordedSlice(strike + 64 + 10 + kAfterFade, kKickFrames - kAfterFade),
              std::vector<float>(expected.begin() + kAfterFade, expected.end()));
    EXPECT_EQ(session.allocationsOnAudioThread(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Moves, StruckNote,
                         testing::Values(StruckCase{"InTheBlockOfTheMove", 0}, StruckCase{"OneBlockAfterTheMove", 1}),
                         [](const auto &info) { return info.param.name; });

// Two moves before the worker gets to the renders the first asked for: they
// are dropped before they start, and the renders of the second follow.
TEST(TrackedRenders, RendersAMoveMadeStaleAreDroppedBeforeTheyStart)
{
    PluginSession session;
    session.workerKeepsUp = false;
    session.setNoteTracking(true);
    renderEverything(session);
    session.setControl(ControlId::gain, 3000);
    session.playUntil(session.recorded().size() + 64); // asks for renders
    session.setControl(ControlId::gain, 2000);
    session.playUntil(session.recorded().size() + 64); // all jobs in flight: none more
    const std::size_t workerBefore = session.allocationsOnWorker();
    const int jobsBefore = session.rendersRun();
    session.finishRender();
    EXPECT_GT(session.rendersRun(), jobsBefore);
    EXPECT_EQ(session.allocationsOnWorker(), workerBefore) << "a stale job rendered";

    renderEverything(session);
    const std::size_t note = session.recorded().size() + 10;
    session.noteOn(note, 127, kC2);
    session.playUntil(note + kKickFrames);
    EXPECT_EQ(session.recordedSlice(note, kKickFrames), freshInstanceKick({{ControlId::gain, 2000}}, true, kC2));
    EXPECT_EQ(session.allocationsOnAudioThread(), 0u);
}

// An export with a control automated in every cycle, by a host that renders
// inside schedule_work(): each struck note is rendered before it plays, and
// no kick is rendered for a note not struck.
TEST(TrackedRenders, AHostThatRendersAtOnceRendersOnlyTheStruckNotes)
{
    constexpr std::uint32_t kCycle = 1024;
    constexpr int kCycles = 130;
    const std::vector<std::pair<int, std::uint8_t>> notes{{10, kC2}, {40, 43}, {70, 24}, {100, kC2}};
    PluginSession session(44100, kCycle, Worker::immediate);
    session.setNoteTracking(true);
    for (const auto &[cycle, note] : notes)
        session.noteOn(static_cast<std::size_t>(cycle) * kCycle + 100, 127, note);
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        session.setControl(ControlId::startPitch, static_cast<float>(500 + 10 * cycle));
        session.playUntil(static_cast<std::size_t>(cycle + 1) * kCycle);
    }
    for (const auto &[cycle, note] : notes) {
        const std::size_t start = static_cast<std::size_t>(cycle) * kCycle + 100;
        const std::vector<float> expected = freshInstanceKick({{ControlId::startPitch, 500 + 10 * cycle}}, true, note);
        EXPECT_EQ(session.recordedSlice(start, kKickFrames), expected) << "the note of cycle " << cycle;
    }
    // One kick is rendered before the plugin knows that the host renders
    // at once.
    EXPECT_LE(session.rendersRun(), static_cast<int>(notes.size()) + 1);
}

} // namespace
