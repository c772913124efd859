#include "plugin_session.h"
#include "quor_render_kick.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

using namespace quor;

namespace {

constexpr std::size_t kKickFrames = 24978;
constexpr std::size_t kNoteFrame = 300;

std::vector<float> playedNote(double rate, std::size_t frames, const ControlMoves &moves = {})
{
    PluginSession session(rate);
    for (const auto &[id, value] : moves)
        session.setControl(id, static_cast<float>(value));
    session.noteOn(kNoteFrame);
    session.playUntil(kNoteFrame + frames);
    return {session.recorded().begin() + kNoteFrame, session.recorded().end()};
}

class NoteVelocity : public testing::TestWithParam<std::uint8_t> {};

TEST_P(NoteVelocity, ScalesTheKickLinearly)
{
    const std::uint8_t velocity = GetParam();
    const std::vector<float> kick = quorRenderKick({});
    PluginSession session;
    session.noteOn(kNoteFrame, velocity);
    session.playUntil(kNoteFrame + kKickFrames);

    const float gain = static_cast<float>(velocity) / 127.0f;
    float peak = 0, playedPeak = 0;
    for (std::size_t n = 0; n < kKickFrames; ++n) {
        ASSERT_EQ(session.recorded()[kNoteFrame + n], kick[n] * gain) << "frame " << n;
        peak = std::max(peak, std::abs(kick[n]));
        playedPeak = std::max(playedPeak, std::abs(session.recorded()[kNoteFrame + n]));
    }
    EXPECT_NEAR(playedPeak / peak, velocity / 127.0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Velocities, NoteVelocity, testing::Values(127, 64, 1));

TEST(NoteMessages, NoteOffsAndOtherMessagesLeaveTheKickPlaying)
{
    PluginSession session;
    session.noteOn(kNoteFrame);
    session.midiAt(kNoteFrame + 500, {0x80, 36, 64});  // note-off
    session.midiAt(kNoteFrame + 700, {0x90, 36, 0});   // note-on of velocity 0: a note-off
    session.midiAt(kNoteFrame + 900, {0xB0, 123, 0});  // all notes off
    session.playUntil(kNoteFrame + kKickFrames);
    const std::vector<float> played{session.recorded().begin() + kNoteFrame, session.recorded().end()};
    EXPECT_EQ(played, quorRenderKick({}));
}

struct MidiCase {
    std::string name;
    plugin::Lv2Host::MidiEvent event;
    std::uint8_t velocity; // the level it plays at, 0 for silence
    friend void PrintTo(const MidiCase &c, std::ostream *out) { *out << c.name; }
};

class MidiEvents : public testing::TestWithParam<MidiCase> {};

// Hosts pass on whatever a sender or a MIDI file holds: only a well-formed
// note-on starts a kick, at the level of its velocity.
TEST_P(MidiEvents, OnlyAWellFormedNoteOnPlays)
{
    static const std::vector<float> kick = quorRenderKick({});
    PluginSession session;
    session.midiAt(kNoteFrame, GetParam().event);
    session.playUntil(kNoteFrame + kKickFrames);

    const float gain = static_cast<float>(GetParam().velocity) / 127.0f;
    for (std::size_t n = 0; n < kKickFrames; ++n)
        ASSERT_EQ(session.recorded()[kNoteFrame + n], kick[n] * gain) << "frame " << n;
}

INSTANTIATE_TEST_SUITE_P(
    Events, MidiEvents,
    testing::Values(MidiCase{"NoteOn", {0x90, 0x24, 0x64}, 0x64},
                    MidiCase{"NoteOnLastChannelHighestNote", {0x9F, 0x7F, 0x7F}, 0x7F},
                    MidiCase{"VelocityAbove7Bits", {0x90, 0x24, 0xFF}, 0},
                    MidiCase{"VelocityOf128", {0x90, 0x24, 0x80}, 0},
                    MidiCase{"NoteAbove7Bits", {0x90, 0xA4, 0x64}, 0},
                    MidiCase{"StatusInPlaceOfData", {0x90, 0x24, 0x90}, 0},
                    MidiCase{"RunningStatus", {0x24, 0x64}, 0},
                    MidiCase{"RunningStatusTwoNotes", {0x24, 0x64, 0x30}, 0},
                    MidiCase{"StatusAlone", {0x90}, 0},
                    MidiCase{"NoVelocity", {0x90, 0x24}, 0},
                    MidiCase{"TrailingByte", {0x90, 0x24, 0x64, 0x00}, 0},
                    MidiCase{"Empty", {}, 0},
                    MidiCase{"NoteOff", {0x80, 0x24, 0x64}, 0},
                    MidiCase{"PolyPressure", {0xA0, 0x24, 0x64}, 0}),
    [](const auto &info) { return info.param.name; });

TEST(NoteMessages, EveryNoteNumberAndChannelPlaysTheSameKick)
{
    const std::vector<float> kick = quorRenderKick({});
    for (const auto &[note, channel] : {std::pair{0, 0}, {60, 9}, {127, 15}}) {
        PluginSession session;
        session.noteOn(kNoteFrame, 127, static_cast<std::uint8_t>(note), static_cast<std::uint8_t>(channel));
        session.playUntil(kNoteFrame + kKickFrames);
        EXPECT_EQ(std::vector<float>(session.recorded().begin() + kNoteFrame, session.recorded().end()), kick)
            << "note " << note << " channel " << channel;
    }
}

class NoteCut : public testing::TestWithParam<double> {};

// The second note sounds in full at once; the first fades out within 3 ms,
// never louder than it was and with no step beyond its own plus what a
// 3 ms fade from its level allows. A hard cut would step by its whole level.
TEST_P(NoteCut, FadesTheCutNoteWithinThreeMilliseconds)
{
    const double rate = GetParam();
    const std::vector<float> single = playedNote(rate, 3000);
    std::size_t cut = 1000;
    while (std::abs(single[cut]) < 0.5f)
        ++cut; // where the first note is loud

    PluginSession session(rate);
    session.noteOn(kNoteFrame);
    session.noteOn(kNoteFrame + cut);
    session.playUntil(kNoteFrame + cut + 2000);
    const std::vector<float> both{session.recorded().begin() + kNoteFrame, session.recorded().end()};

    // What is left of the first note once the second is taken away.
    std::vector<float> rest;
    for (std::size_t n = cut - 1; n < both.size(); ++n)
        rest.push_back(both[n] - (n >= cut ? single[n - cut] : 0.0f));

    const auto fadeLimit = static_cast<std::size_t>(0.003 * rate);
    float ownStep = 0, level = 0, restStep = 0;
    for (std::size_t i = 0; i + 1 < rest.size(); ++i) {
        const std::size_t n = cut - 1 + i;
        if (i <= fadeLimit + 1) {
            ownStep = std::max(ownStep, std::abs(single[n + 1] - single[n]));
            level = std::max(level, std::abs(single[n]));
        }
        restStep = std::max(restStep, std::abs(rest[i + 1] - rest[i]));
        EXPECT_LE(std::abs(rest[i]), std::abs(single[n]) + 1e-6f) << "frame " << i;
        if (i > fadeLimit + 1) {
            ASSERT_EQ(rest[i], 0.0f) << "still sounding " << i << " frames after the cut";
        }
    }
    EXPECT_LE(restStep, ownStep + level / static_cast<float>(fadeLimit) + 1e-6f);
    EXPECT_EQ(session.allocationsOnAudioThread(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Rates, NoteCut, testing::Values(44100.0, 48000.0));

// Sign changes from `from` on, counted once the signal has swung past
// ±threshold.
int zeroCrossings(const std::vector<float> &signal, std::size_t from, float threshold = 0.01f)
{
    int crossings = 0, side = 0;
    for (std::size_t n = from; n < signal.size(); ++n) {
        const float x = signal[n];
        const int now = x > threshold ? 1 : x < -threshold ? -1 : side;
        crossings += side != 0 && now != side;
        side = now;
    }
    return crossings;
}

std::size_t lastLoudFrame(const std::vector<float> &signal, float threshold = 0.01f)
{
    std::size_t last = 0;
    for (std::size_t n = 0; n < signal.size(); ++n)
        if (std::abs(signal[n]) > threshold)
            last = n;
    return last;
}

class OtherRates : public testing::TestWithParam<double> {};

TEST_P(OtherRates, KeepTheKicksLengthAndPitch)
{
    // A pitch that stays high gives hundreds of crossings to count.
    const ControlMoves highPitch{{ControlId::startPitch, 0}, {ControlId::middleFall, 0}, {ControlId::endFall, 0}};
    const double rate = GetParam();
    const double scale = rate / 44100.0;
    const std::vector<float> kick = quorRenderKick(highPitch);
    const auto frames = static_cast<std::size_t>(std::lround(kKickFrames * scale));
    const std::vector<float> played = playedNote(rate, frames + 1000, highPitch);

    EXPECT_TRUE(std::all_of(played.begin() + static_cast<std::ptrdiff_t>(frames), played.end(),
                            [](float x) { return x == 0.0f; }));
    const double kickEnd = static_cast<double>(lastLoudFrame(kick)) * scale;
    EXPECT_NEAR(static_cast<double>(lastLoudFrame(played)), kickEnd, 0.01 * kickEnd);

    // The same pitch crosses zero as often in the same time. The first
    // 5 ms are left out: the resampler rings around the kick's first edge.
    const int expected = zeroCrossings(kick, static_cast<std::size_t>(0.005 * 44100));
    EXPECT_NEAR(zeroCrossings(played, static_cast<std::size_t>(0.005 * rate)), expected, 0.01 * expected);
    EXPECT_GT(expected, 300);
}

INSTANTIATE_TEST_SUITE_P(Rates, OtherRates, testing::Values(48000.0, 88200.0, 96000.0));

} // namespace
