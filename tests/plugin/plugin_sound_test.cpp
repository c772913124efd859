/*
 * Checks that the plugin, driven through PluginSession, plays each note's kick sample for sample
 * as the `quor render` command renders the same control positions. Each test moves controls,
 * strikes notes at chosen frames and plays blocks up to a frame. It then compares slices of the
 * recording with quorRenderKick's samples, checks the frames around them for silence, and counts
 * renders and audio-thread allocations. With workerKeepsUp set to false, the tests call
 * finishRender themselves, so they decide when a render is delivered and can check what notes play
 * before and after it.
 */
#include "plugin_session.h"
#include "quor_render_kick.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

using namespace quor;

namespace {

// Every reference kick has this many frames. The first test asserts it, so the slices taken from
// the recording line up with quorRenderKick's output.
constexpr std::size_t kKickFrames = 24978;

struct SoundCase {
    std::string name;
    ControlMoves moves;
    // Lets gtest print a case by its name instead of dumping the struct's bytes.
    friend void PrintTo(const SoundCase &c, std::ostream *out) { *out << c.name; }
};

// The part of `recorded` from `from` on, as long as `expected`.
std::vector<float> slice(const std::vector<float> &recorded, std::size_t from, std::size_t length)
{
    // Nothing is bounds-checked here: from + length must not exceed recorded.size(). The tests
    // therefore play past the end of every slice before they take it.
    return {recorded.begin() + static_cast<std::ptrdiff_t>(from),
            recorded.begin() + static_cast<std::ptrdiff_t>(from + length)};
}

bool silent(const std::vector<float> &recorded, std::size_t from, std::size_t to)
{
    return std::all_of(recorded.begin() + static_cast<std::ptrdiff_t>(from),
                       recorded.begin() + static_cast<std::ptrdiff_t>(to), [](float x) { return x == 0.0f; });
}

// Applies the moves in order, so a later entry for the same control overrides an earlier one. The
// preset's integer positions become float port values.
void move(PluginSession &session, const ControlMoves &moves)
{
    for (const auto &[id, value] : moves)
        session.setControl(id, static_cast<float>(value));
}

// A set of positions that turns on the switches and moves several amounts away from their start.
// It serves as one sound case and as the moved state in the control-change test.
const ControlMoves kEverythingOn{
    {ControlId::osc2On, 1},       {ControlId::gain, 5000},    {ControlId::pitchEcho, 1},
    {ControlId::reverse, 1},      {ControlId::doubleGain, 1}, {ControlId::dcOffset, -3000},
    {ControlId::startPitch, 0},   {ControlId::lowPass, 1},    {ControlId::startClick, 1},
    {ControlId::clickAmount, 90}, {ControlId::clickDecay, 1},
};

class PluginSound : public testing::TestWithParam<SoundCase> {};

TEST_P(PluginSound, ANoteAtFrameKPlaysQuorRendersSamplesFromFrameK)
{
    // The reference comes from the command-line renderer with the same moves applied to the start
    // positions.
    const std::vector<float> expected = quorRenderKick(GetParam().moves);
    ASSERT_EQ(expected.size(), kKickFrames);

    PluginSession session;
    move(session, GetParam().moves);
    // With k = 1037 the note starts part-way through a block, so its sample offset must be
    // honoured. Playing to k + kKickFrames + 500 leaves 500 frames after the kick to check for
    // silence.
    constexpr std::size_t k = 1000 + 37; // inside a block, after the render is in
    session.noteOn(k);
    session.playUntil(k + kKickFrames + 500);

    // Together these three checks cover the whole recording: silence before the note, the exact
    // kick, then silence to the end.
    EXPECT_TRUE(silent(session.recorded(), 0, k));
    EXPECT_EQ(slice(session.recorded(), k, kKickFrames), expected);
    EXPECT_TRUE(silent(session.recorded(), k + kKickFrames, session.recorded().size()));
    EXPECT_EQ(session.allocationsOnAudioThread(), 0u);
}

// The name lambda turns each case's name into the test's suffix, for example
// PluginSound.…/StartClick.
INSTANTIATE_TEST_SUITE_P(
    Positions, PluginSound,
    testing::Values(SoundCase{"StartPositions", {}},
                    // The click's noise depends on the seed.
                    SoundCase{"StartClick", {{ControlId::lowPass, 1}, {ControlId::startClick, 1}, {ControlId::clickDecay, 0}}},
                    SoundCase{"EverythingOn", kEverythingOn},
                    // As in a preset, the click without the low-pass is off.
                    SoundCase{"ClickWithoutLowPass", {{ControlId::startClick, 1}, {ControlId::clickAmount, 100}}},
                    SoundCase{"PositionsOutOfRange", {{ControlId::startPitch, -50}, {ControlId::middleFall, 900}}}),
    [](const auto &info) { return info.param.name; });

// The first kick runs from frame 100 to 25078, which ends before the second note at 30017. Neither
// note cuts the other, so each slice can be compared whole.
TEST(PluginControlChange, TheNextNotePlaysTheNewPositionsAndAPlayingNoteKeepsItsKick)
{
    const std::vector<float> before = quorRenderKick({});
    const std::vector<float> after = quorRenderKick(kEverythingOn);
    PluginSession session;
    session.noteOn(100);
    session.playUntil(3000);
    move(session, kEverythingOn); // while the first note plays
    session.playUntil(30000);
    session.noteOn(30017);
    session.playUntil(30017 + kKickFrames);

    // Exactly one render follows the moves made while the first note played. The recording shows
    // the playing note keeps the kick it started with.
    EXPECT_EQ(session.rendersRun(), 1);
    EXPECT_EQ(slice(session.recorded(), 100, kKickFrames), before);
    EXPECT_EQ(slice(session.recorded(), 30017, kKickFrames), after);
    EXPECT_EQ(session.allocationsOnAudioThread(), 0u);
}

using Worker = plugin::Lv2Host::Worker;

// Runs the same test with the host answering the worker either later or inside schedule_work().
class EveryWorker : public testing::TestWithParam<Worker> {};

// Hosts answer the worker later (from their worker thread) or at once,
// inside schedule_work() (while free-wheeling through an export); either
// way every move is heard from the next note on.
TEST_P(EveryWorker, EachMovePlaysInTheNextNote)
{
    // The moves build on each other. The third move returns startPitch to 2000 and adds osc2On, so
    // its kick differs from the first move's.
    const std::vector<ControlMoves> moves{
        {{ControlId::startPitch, 2000}},
        {{ControlId::startPitch, 3000}},
        {{ControlId::startPitch, 2000}, {ControlId::osc2On, 1}},
    };
    // 24978 + 1000 = 25978 frames per round, so each kick ends well before the next round's move.
    constexpr std::size_t kSpacing = kKickFrames + 1000;
    PluginSession session(44100, 64, GetParam());
    // The plugin keeps every earlier move, while quorRenderKick starts from the start positions,
    // so the expected kick needs the whole history. For i = 2, `all` holds startPitch 2000, 3000,
    // 2000 and osc2On 1, and the last startPitch wins.
    ControlMoves all;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        move(session, moves[i]);
        // Playing 500 frames between the move and the note gives the worker blocks in which to
        // deliver the render; the note then lands 17 frames later.
        session.playUntil(i * kSpacing + 500);
        session.noteOn(i * kSpacing + 517);
        all.insert(all.end(), moves[i].begin(), moves[i].end());
        session.playUntil((i + 1) * kSpacing);
        EXPECT_EQ(slice(session.recorded(), i * kSpacing + 517, kKickFrames), quorRenderKick(all)) << "move " << i;
    }
    // One render per move, whichever way the host answers the worker.
    EXPECT_EQ(session.rendersRun(), 3);
}

INSTANTIATE_TEST_SUITE_P(Hosts, EveryWorker, testing::Values(Worker::deferred, Worker::immediate),
                         [](const auto &info) { return info.param == Worker::deferred ? "Deferred" : "Immediate"; });

// With workerKeepsUp false, the render for startPitch 2000 stays undelivered until finishRender.
// The note at 64 must therefore play the start-position kick, and the note at 128 the new one.
TEST(PluginControlChange, NotesPlayThePreviousKickUntilTheRenderIsDelivered)
{
    const std::vector<float> before = quorRenderKick({});
    const std::vector<float> after = quorRenderKick({{ControlId::startPitch, 2000}});
    PluginSession session;
    session.workerKeepsUp = false;
    session.setControl(ControlId::startPitch, 2000);
    session.noteOn(64);
    session.playUntil(128);
    session.finishRender();
    session.noteOn(128);
    session.playUntil(128 + kKickFrames);

    // The note at 64 is cut by the note at 128, so only its 64 frames can be compared. They match
    // the kick from before the move.
    EXPECT_EQ(slice(session.recorded(), 64, 64), slice(before, 0, 64)) << "cut by the second note";
    EXPECT_EQ(slice(session.recorded(), 128 + 500, kKickFrames - 500), slice(after, 500, kKickFrames - 500))
        << "the first note's fade is over by then";
}

// A render is asked for at the first block after the move. The moves made while it runs ask for
// nothing until it is delivered; the next block then asks for one render with the latest
// positions.
TEST(PluginControlChange, MovesDuringARenderAreRenderedAfterIt)
{
    const ControlMoves last{{ControlId::startPitch, 3000}, {ControlId::osc2On, 1}};
    PluginSession session;
    session.workerKeepsUp = false;
    session.setControl(ControlId::startPitch, 2000);
    session.playUntil(64); // asks for the first render
    move(session, last);
    session.playUntil(128); // one render at a time: nothing new asked
    session.finishRender();
    session.playUntil(192); // now the latest positions
    session.finishRender();
    session.noteOn(192);
    session.playUntil(192 + kKickFrames);

    // Two renders, not three: the moves made during the first render are covered by the second.
    // startPitch 3000 in `last` overrides the earlier 2000, so quorRenderKick(last) is the full
    // expectation.
    EXPECT_EQ(session.rendersRun(), 2);
    EXPECT_EQ(slice(session.recorded(), 192, kKickFrames), quorRenderKick(last));
}

} // namespace
