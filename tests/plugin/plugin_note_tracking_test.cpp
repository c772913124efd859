#include "measured_pitch.h"
#include "musical_notes.h"
#include "plugin_session.h"
#include "quor_render_kick.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

using namespace quor;
using Worker = plugin::Lv2Host::Worker;

namespace {

constexpr std::size_t kKickFrames = 24978;
constexpr std::uint8_t kG2 = 43;

std::vector<float> slice(const std::vector<float> &recorded, std::size_t from, std::size_t length)
{
    return {recorded.begin() + static_cast<std::ptrdiff_t>(from),
            recorded.begin() + static_cast<std::ptrdiff_t>(from + length)};
}

// The settled frequency of the kick that starts at `from`, measured as for
// `quor render`'s files: zero crossings from 0.25 to 0.40 s.
double settledHz(const std::vector<float> &recorded, std::size_t from, double rate)
{
    const double scale = rate / kSampleRate;
    std::vector<int> samples;
    for (std::size_t n = from; n < recorded.size(); ++n)
        samples.push_back(static_cast<int>(std::lround(recorded[n] * 32768.0f)));
    const auto hz = zeroCrossingHz(samples, static_cast<int>(kMeasureFirst * scale), static_cast<int>(kMeasureLast * scale));
    return hz ? *hz * scale : 0.0;
}

double centsBetween(double hz, double reference) { return 1200.0 * std::log2(hz / reference); }

// Runs the worker's jobs until the plugin asks for no more.
void renderEverything(PluginSession &session)
{
    for (int before = -1; before != session.rendersRun();) {
        before = session.rendersRun();
        session.finishRender();
    }
}

// The frames a kick sounds, from the first sample that is not silent to the last.
std::size_t soundingFrames(const std::vector<float> &recorded, std::size_t from, std::size_t to)
{
    const auto first = std::find_if(recorded.begin() + static_cast<std::ptrdiff_t>(from),
                                    recorded.begin() + static_cast<std::ptrdiff_t>(to), [](float x) { return x != 0; });
    const auto last = std::find_if(std::make_reverse_iterator(recorded.begin() + static_cast<std::ptrdiff_t>(to)),
                                   std::make_reverse_iterator(first), [](float x) { return x != 0; });
    return static_cast<std::size_t>(last.base() - first);
}

struct HostCase {
    std::string name;
    double rate;
    Worker worker;
    friend void PrintTo(const HostCase &c, std::ostream *out) { *out << c.name; }
};

class TrackingHost : public testing::TestWithParam<HostCase> {};

// Tune is set to show that tracking replaces it.
TEST_P(TrackingHost, EachNoteSettlesOnItsPitchWithTheSameLength)
{
    const double rate = GetParam().rate;
    PluginSession session(rate, 64, GetParam().worker);
    session.setNoteTracking(true);
    session.setControl(ControlId::tune, 700);
    const auto spacing = static_cast<std::size_t>(rate); // longer than a kick
    const std::vector<std::uint8_t> notes{kG2, 33, 48}; // G2, A1, C3
    for (std::size_t i = 0; i < notes.size(); ++i)
        session.noteOn((i + 1) * spacing + 17, 127, notes[i]);
    session.playUntil((notes.size() + 1) * spacing);

    const std::size_t g2Length = soundingFrames(session.recorded(), spacing, 2 * spacing);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const std::size_t start = (i + 1) * spacing + 17;
        const double expected = noteHz(notes[i]);
        // G2 is held to 2 cents; the others to the 5 cents by which the
        // settled pitch the Tune is set from may differ from the sound's.
        EXPECT_NEAR(centsBetween(settledHz(session.recorded(), start, rate), expected), 0.0, notes[i] == kG2 ? 2.0 : 5.0)
            << noteName(notes[i]) << " at " << expected << " Hz";
        EXPECT_NEAR(static_cast<double>(soundingFrames(session.recorded(), start - 17, start - 17 + spacing)),
                    static_cast<double>(g2Length), 2.0)
            << noteName(notes[i]);
    }
    // An immediate worker renders inside run(), as such a host allows.
    if (GetParam().worker == Worker::deferred) {
        EXPECT_EQ(session.allocationsOnAudioThread(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Hosts, TrackingHost,
                         testing::Values(HostCase{"Deferred44k", 44100, Worker::deferred},
                                         HostCase{"Immediate44k", 44100, Worker::immediate},
                                         HostCase{"Deferred48k", 48000, Worker::deferred}),
                         [](const auto &info) { return info.param.name; });

// Off, every note plays the one kick of the controls, Tune included: what
// `quor render` renders, sample for sample.
TEST(NoteTracking, OffEveryNotePlaysQuorRendersKick)
{
    for (const ControlMoves &moves : {ControlMoves{}, ControlMoves{{ControlId::tune, 700}}}) {
        const std::vector<float> expected = quorRenderKick(moves);
        PluginSession session;
        for (const auto &[id, value] : moves)
            session.setControl(id, static_cast<float>(value));
        constexpr std::size_t spacing = kKickFrames + 1000;
        session.noteOn(1037, 127, kG2);
        session.noteOn(1037 + spacing, 127, 70);
        session.playUntil(1037 + 2 * spacing);
        EXPECT_EQ(slice(session.recorded(), 1037, kKickFrames), expected);
        EXPECT_EQ(slice(session.recorded(), 1037 + spacing, kKickFrames), expected);
    }
}

// Notes beyond the rendered range play its nearest end's kick.
TEST(NoteTracking, NotesBeyondTheRenderedRangePlayItsEnds)
{
    PluginSession session;
    session.setNoteTracking(true);
    constexpr std::size_t spacing = kKickFrames + 1000;
    const std::vector<std::uint8_t> notes{0, 12, 127, 60};
    for (std::size_t i = 0; i < notes.size(); ++i)
        session.noteOn(44100 + i * spacing, 127, notes[i]);
    session.playUntil(44100 + notes.size() * spacing);
    const auto kickAt = [&](std::size_t i) { return slice(session.recorded(), 44100 + i * spacing, kKickFrames); };
    EXPECT_EQ(kickAt(0), kickAt(1));
    EXPECT_EQ(kickAt(2), kickAt(3));
    EXPECT_NE(kickAt(0), kickAt(2));
}

// With Start Freq at 2000 the untuned kick settles near 3.95 Hz: G2 and
// D3 would need more than 4800 cents, so both play the kick tuned by 4800,
// while F#1 (4257 cents up) plays its own.
TEST(NoteTracking, NotesBeyondTunesRangePlayAtItsEnd)
{
    PluginSession session;
    session.setNoteTracking(true);
    session.setControl(ControlId::startPitch, 2000);
    constexpr std::size_t spacing = kKickFrames + 1000;
    const std::vector<std::uint8_t> notes{kG2, 50, 30};
    for (std::size_t i = 0; i < notes.size(); ++i)
        session.noteOn(44100 + i * spacing, 127, notes[i]);
    session.playUntil(44100 + notes.size() * spacing);
    const auto kickAt = [&](std::size_t i) { return slice(session.recorded(), 44100 + i * spacing, kKickFrames); };
    EXPECT_EQ(kickAt(0), kickAt(1));
    EXPECT_NE(kickAt(0), kickAt(2));
    EXPECT_NEAR(centsBetween(settledHz(session.recorded(), 44100, 44100), noteHz(kG2)), -758.0, 5.0);
}

// After a move, a note whose new kick is not rendered yet plays the one it
// had; once rendered, the new one, still on its pitch.
TEST(NoteTracking, ANoteNotYetRenderedPlaysItsPreviousKick)
{
    PluginSession session;
    session.workerKeepsUp = false;
    session.setNoteTracking(true);
    session.playUntil(64);
    renderEverything(session);
    constexpr std::size_t spacing = kKickFrames + 1000;
    session.noteOn(1000, 127, kG2);
    session.playUntil(1000 + spacing);
    const std::vector<float> before = slice(session.recorded(), 1000, kKickFrames);

    session.setControl(ControlId::gain, 3000);
    const int rendersBefore = session.rendersRun();
    session.noteOn(1000 + spacing, 127, kG2);
    session.playUntil(1000 + 2 * spacing);
    EXPECT_EQ(session.rendersRun(), rendersBefore) << "nothing rendered yet";
    EXPECT_EQ(slice(session.recorded(), 1000 + spacing, kKickFrames), before);

    renderEverything(session);
    session.noteOn(1000 + 2 * spacing, 127, kG2);
    session.playUntil(1000 + 3 * spacing);
    EXPECT_NE(slice(session.recorded(), 1000 + 2 * spacing, kKickFrames), before);
    EXPECT_NEAR(centsBetween(settledHz(session.recorded(), 1000 + 2 * spacing, 44100), noteHz(kG2)), 0.0, 2.0);
    EXPECT_EQ(session.allocationsOnAudioThread(), 0u);
}

// Renders finish while a note plays, twice: it plays out the kick it
// started with, and the next note plays the newest.
TEST(NoteTracking, APlayingNoteKeepsItsKickWhileItsNoteIsRenderedAgain)
{
    constexpr std::size_t spacing = kKickFrames + 1000;
    PluginSession reference;
    reference.setNoteTracking(true);
    reference.setControl(ControlId::gain, 3000);
    reference.noteOn(44100, 127, kG2);
    reference.playUntil(44100 + spacing);
    const std::vector<float> newest = slice(reference.recorded(), 44100, kKickFrames);

    PluginSession session;
    session.setNoteTracking(true);
    session.noteOn(44100, 127, kG2);
    session.playUntil(44100 + spacing);
    const std::vector<float> first = slice(session.recorded(), 44100, kKickFrames);
    session.noteOn(44100 + spacing, 127, kG2);
    session.playUntil(44100 + spacing + 3000);
    session.setControl(ControlId::gain, 2000);
    session.playUntil(44100 + spacing + 9000);
    session.setControl(ControlId::gain, 3000);
    session.playUntil(44100 + 2 * spacing);
    session.noteOn(44100 + 2 * spacing, 127, kG2);
    session.playUntil(44100 + 3 * spacing);

    EXPECT_EQ(slice(session.recorded(), 44100 + spacing, kKickFrames), first);
    EXPECT_EQ(slice(session.recorded(), 44100 + 2 * spacing, kKickFrames), newest);
    EXPECT_NE(first, newest);
}

} // namespace
