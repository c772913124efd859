// A host's worker that misbehaves: replies it cannot hand back, and replies
// that are not the plugin's.
#include "plugin_session.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

using namespace quor;
using Worker = plugin::Lv2Host::Worker;

namespace {

constexpr std::size_t kKickFrames = 24978;
constexpr std::uint8_t kC2 = 36;

// Plays C2 once the plugin has had half a second to render, and returns its kick.
std::vector<float> nextNoteAfterRenders(PluginSession &session)
{
    const std::size_t note = session.recorded().size() + 22050;
    session.noteOn(note, 127, kC2);
    session.playUntil(note + kKickFrames);
    return session.recordedSlice(note, kKickFrames);
}

struct LostRepliesCase {
    std::string name;
    Worker worker;
    bool noteTracking;
    int lost; // replies refused in a row
    friend void PrintTo(const LostRepliesCase &c, std::ostream *out) { *out << c.name; }
};

class LostReplies : public testing::TestWithParam<LostRepliesCase> {};

// The host's reply queue is full when the worker answers a move and the
// notes after it: the moves after that are still rendered, and notes play
// them.
TEST_P(LostReplies, LeaveThePluginRenderingTheNextMove)
{
    const LostRepliesCase &c = GetParam();
    PluginSession session(44100, 64, c.worker);
    session.setNoteTracking(c.noteTracking);
    session.playUntil(22050);
    session.host.refuseReplies(c.lost);
    session.setControl(ControlId::startPitch, 2000);
    for (const std::uint8_t note : {36, 38, 41, 43})
        session.noteOn(session.recorded().size() + 64 + 1000 * (note - 36), 127, note);
    session.playUntil(44100);
    EXPECT_EQ(session.host.repliesLeftToRefuse(), 0) << "the worker answered fewer jobs";
    session.setControl(ControlId::startPitch, 3000);

    EXPECT_EQ(nextNoteAfterRenders(session), freshInstanceKick({{ControlId::startPitch, 3000}}, c.noteTracking));
    if (c.worker == Worker::deferred) {
        EXPECT_EQ(session.allocationsOnAudioThread(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Hosts, LostReplies,
                         testing::Values(LostRepliesCase{"DeferredOneLost", Worker::deferred, false, 1},
                                         LostRepliesCase{"DeferredTrackingFourLost", Worker::deferred, true, 4},
                                         LostRepliesCase{"DeferredTrackingTwentyLost", Worker::deferred, true, 20},
                                         LostRepliesCase{"ImmediateOneLost", Worker::immediate, false, 1},
                                         LostRepliesCase{"ImmediateTrackingFourLost", Worker::immediate, true, 4}),
                         [](const auto &info) { return info.param.name; });

std::vector<std::uint8_t> bytesOf(std::initializer_list<std::int32_t> words)
{
    std::vector<std::uint8_t> bytes(words.size() * sizeof(std::int32_t));
    std::memcpy(bytes.data(), std::data(words), bytes.size());
    return bytes;
}

struct ReplyCase {
    std::string name;
    std::vector<std::uint8_t> bytes;
    friend void PrintTo(const ReplyCase &c, std::ostream *out) { *out << c.name; }
};

class MalformedReplies : public testing::TestWithParam<ReplyCase> {};

// A faulty host hands the plugin a reply it never gave, while renders are
// in flight: the plugin refuses it, and goes on rendering and playing.
TEST_P(MalformedReplies, AreRefusedAndRendersGoOn)
{
    PluginSession session;
    session.setNoteTracking(true);
    session.playUntil(2048);
    session.workerKeepsUp = false;
    session.setControl(ControlId::startPitch, 2000);
    session.playUntil(2048 + 64); // renders asked for
    EXPECT_NE(session.deliverReply(GetParam().bytes), LV2_WORKER_SUCCESS);
    session.workerKeepsUp = true;
    session.setControl(ControlId::startPitch, 3000);

    EXPECT_EQ(nextNoteAfterRenders(session), freshInstanceKick({{ControlId::startPitch, 3000}}, true));
    EXPECT_EQ(session.allocationsOnAudioThread(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, MalformedReplies,
    testing::Values(ReplyCase{"Empty", {}}, ReplyCase{"OneByte", {1}}, ReplyCase{"Long", std::vector<std::uint8_t>(64, 0)},
                    // The size of a render's answer, naming buffers and notes
                    // far out of range.
                    ReplyCase{"NoteOneMillion", bytesOf({5, 1000000, 0, 1})},
                    ReplyCase{"NegativeNote", bytesOf({5, -1000000, 0, 1})},
                    ReplyCase{"BufferOutOfRange", bytesOf({100000, -1, 0, 1})},
                    ReplyCase{"NegativeBuffer", bytesOf({-7, 40, 0, 1})},
                    // Naming a job: out of range, or none in flight.
                    ReplyCase{"SlotOutOfRange", bytesOf({99, 0})},
                    ReplyCase{"TicketOutOfRange", bytesOf({0, -1})},
                    ReplyCase{"NoSuchJob", bytesOf({0, 123456})}),
    [](const auto &info) { return info.param.name; });

} // namespace
