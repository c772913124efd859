#include "../blocking_call_counter.h"
#include "clap_host.h"

#include "../pinned_parameters.h"
#include "../quor_render_kick.h"
#include "../recorded_slices.h"
#include "../value_text_cases.h"
#include "controls.h"
#include "plugin_parameters.h"
#include "quor_version.h"
#include "resampler.h"
#include "tracked_notes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

using namespace quor;
using quor::plugin::dpf::parameterOfPosition;

namespace {

constexpr std::size_t kKickFrames = 24978;

float peak(const std::vector<float> &signal)
{
    float most = 0;
    for (const float x : signal)
        most = std::max(most, std::abs(x));
    return most;
}

// Moves the controls to these positions through their parameters.
void move(ClapHost &host, std::size_t frame, const ControlMoves &moves)
{
    for (const auto &[id, position] : moves)
        host.setParameter(frame, static_cast<clap_id>(id), parameterOfPosition(id, static_cast<float>(position)));
}

std::unique_ptr<ClapHost> offlineHost(double rate = 44100)
{
    auto host = std::make_unique<ClapHost>(QUOR_CLAP_PLUGIN, rate);
    host->setOffline(true);
    return host;
}

const ControlMoves kEverythingOn{
    {ControlId::osc2On, 1},       {ControlId::gain, 5000},    {ControlId::pitchEcho, 1},
    {ControlId::reverse, 1},      {ControlId::doubleGain, 1}, {ControlId::dcOffset, -3000},
    {ControlId::startPitch, 0},   {ControlId::lowPass, 1},    {ControlId::startClick, 1},
    {ControlId::clickAmount, 90}, {ControlId::clickDecay, 1}, {ControlId::tune, -700},
};

TEST(ClapPlugin, NamesItselfAsAnInstrumentOfThisVersion)
{
    ClapHost host(QUOR_CLAP_PLUGIN, 44100);
    const clap_plugin_descriptor_t &d = host.descriptor();
    EXPECT_STREQ(d.name, "Quor");
    EXPECT_STREQ(d.id, "io.github.quor.quor");
    EXPECT_STREQ(d.version, kVersion);
    std::vector<std::string> features;
    for (const char *const *f = d.features; *f; ++f)
        features.emplace_back(*f);
    EXPECT_EQ(features, (std::vector<std::string>{"instrument", "drum", "synthesizer", "mono"}));
}

// Saved projects and automation find parameters by these IDs: they must
// never change.
TEST(ClapPlugin, ParameterIdsAndNamesArePinned)
{
    std::vector<std::pair<clap_id, std::string>> pinned;
    for (std::size_t i = 0; i < kPinnedParameterNames.size(); ++i)
        pinned.emplace_back(static_cast<clap_id>(i), kPinnedParameterNames[i]);
    ClapHost host(QUOR_CLAP_PLUGIN, 44100);
    std::vector<std::pair<clap_id, std::string>> listed;
    for (const auto &p : host.parameters())
        listed.emplace_back(p.id, p.name);
    EXPECT_EQ(listed, pinned);
}

TEST(ClapPlugin, ParametersSpanTheControlsRangesWithSwitchesAsToggles)
{
    ClapHost host(QUOR_CLAP_PLUGIN, 44100);
    const auto parameters = host.parameters();
    ASSERT_EQ(parameters.size(), kControlCount + 1);
    for (const ControlSpec &control : kControls) {
        const auto &p = parameters[static_cast<std::size_t>(control.id)];
        SCOPED_TRACE(p.name);
        EXPECT_EQ(p.max - p.min, control.range.max - control.range.min);
        EXPECT_TRUE(p.flags & CLAP_PARAM_IS_STEPPED);
        EXPECT_TRUE(p.flags & CLAP_PARAM_IS_AUTOMATABLE);
        EXPECT_EQ(host.parameterValue(p.id), p.start);
        if (control.kind == ControlKind::toggle) {
            EXPECT_EQ(std::pair(p.min, p.max), std::pair(0.0, 1.0));
        }
    }
    const auto &tracking = parameters.back();
    EXPECT_EQ(std::pair(tracking.min, tracking.max), std::pair(0.0, 1.0));
    EXPECT_EQ(tracking.start, 0.0);
}

// A value reads as the window's field shows it, then the unit the window
// writes beside it (CLAP has no unit field).
TEST(ClapPlugin, ValuesReadAsTheWindowShowsThem)
{
    ClapHost host(QUOR_CLAP_PLUGIN, 44100);
    const auto x2 = static_cast<clap_id>(ControlId::doubleGain);
    for (const ValueTextCase &c : kValueTextCases) {
        SCOPED_TRACE(std::string(controlSpec(c.id).label) + " at " + std::to_string(c.position));
        host.setParameter(host.recorded().size(), x2, c.doubledGain ? 1.0 : 0.0);
        host.playUntil(host.recorded().size() + 64);
        const std::string unit = c.id == ControlId::tune ? " ct"
                                 : c.id == ControlId::gain || c.id == ControlId::osc2Mix ? " %"
                                                                                          : "";
        EXPECT_EQ(host.valueText(static_cast<clap_id>(c.id), parameterOfPosition(c.id, static_cast<float>(c.position))),
                  windowText(c) + unit);
    }
    // Controls without a field read as their parameter's number.
    EXPECT_EQ(host.valueText(static_cast<clap_id>(ControlId::startPitch), 3700), "3700");
}

// The texts shown read back as their values, Tune's with either minus, and
// DC Offset as its field shows it.
TEST(ClapPlugin, TypedCentsAndOffsetsAreTheValuesTheyShow)
{
    ClapHost host(QUOR_CLAP_PLUGIN, 44100);
    const auto tune = static_cast<clap_id>(ControlId::tune);
    const auto dcOffset = static_cast<clap_id>(ControlId::dcOffset);
    for (const auto &[id, text, value] : {std::tuple{tune, "\u2212201 ct", -201.0}, {tune, "-201", -201.0},
                                          {tune, "+700 ct", 700.0}, {dcOffset, "3000", 3000.0}}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(host.valueOfText(id, text), value);
    }
}

// Up in an automation lane is louder and higher, and the parameter's top
// is the position the window's slider shows at its top.
TEST(ClapPlugin, UpIsLouderAndHigher)
{
    auto playedWith = [](ControlId id, double value) {
        auto host = offlineHost();
        host->setParameter(0, static_cast<clap_id>(id), value);
        host->noteOn(0);
        host->playUntil(kKickFrames);
        return host->recorded();
    };
    EXPECT_GT(peak(playedWith(ControlId::gain, 32000)), 2 * peak(playedWith(ControlId::gain, 16000)));
    const auto top = ClapHost(QUOR_CLAP_PLUGIN, 44100).parameters()[static_cast<std::size_t>(ControlId::startPitch)];
    EXPECT_EQ(playedWith(ControlId::startPitch, top.max), quorRenderKick({{ControlId::startPitch, 0}}))
        << "Start Freq's top is position 0, the highest";
}

struct SoundCase {
    std::string name;
    double rate;
    ControlMoves moves;
    friend void PrintTo(const SoundCase &c, std::ostream *out) { *out << c.name; }
};

class ClapSound : public testing::TestWithParam<SoundCase> {};

// Offline, as in an export: the controls moved in the note's block are heard.
TEST_P(ClapSound, ANotePlaysQuorRenderThroughTheExportConverter)
{
    const SoundCase &c = GetParam();
    const std::vector<float> kick = quorRenderKick(c.moves);
    const std::vector<float> expected = resample(kick, 44100, static_cast<int>(c.rate));
    auto host = offlineHost(c.rate);
    move(*host, 1000, c.moves);
    constexpr std::size_t k = 1000 + 37;
    host->noteOn(k);
    host->playUntil(k + expected.size() + 500);

    EXPECT_TRUE(silent(host->recorded(), 0, k));
    EXPECT_EQ(slice(host->recorded(), k, expected.size()), expected);
    EXPECT_TRUE(silent(host->recorded(), k + expected.size(), host->recorded().size()));
}

INSTANTIATE_TEST_SUITE_P(
    Positions, ClapSound,
    testing::Values(SoundCase{"StartPositions", 44100, {}},
                    SoundCase{"StartClick", 44100,
                              {{ControlId::lowPass, 1}, {ControlId::startClick, 1}, {ControlId::clickDecay, 0}}},
                    SoundCase{"EverythingOn", 44100, kEverythingOn},
                    SoundCase{"EverythingOn48k", 48000, kEverythingOn},
                    SoundCase{"EverythingOn88k", 88200, kEverythingOn},
                    SoundCase{"EverythingOn96k", 96000, kEverythingOn}),
    [](const auto &info) { return info.param.name; });

TEST(ClapNotes, VelocityScalesTheKickAndNoteOffsAndOtherMessagesPlayNothing)
{
    const std::vector<float> kick = quorRenderKick({});
    auto host = offlineHost();
    host->noteOn(100, 64);
    host->midi(30000, {0x80, 36, 127});       // note-off
    host->midi(30100, {0x90, 36, 0});         // note-on of velocity 0
    host->midi(30200, {0xB0, 7, 100});        // a controller
    host->playUntil(60000);

    std::vector<float> scaled;
    for (const float x : kick)
        scaled.push_back(x * (64.0f / 127.0f));
    EXPECT_EQ(slice(host->recorded(), 100, kKickFrames), scaled);
    EXPECT_TRUE(silent(host->recorded(), 100 + kKickFrames, 60000));
}

// With Note Tracking on, each note plays its own kick, tuned to the note, as
// the LV2 does; off again, every note plays the untracked kick.
TEST(ClapNotes, NoteTrackingPlaysEachNotesOwnKick)
{
    const ControlMoves moves{{ControlId::startPitch, 2000}, {ControlId::tune, 500}};
    ControlPositions positions;
    for (const auto &[id, position] : moves)
        positions[id] = position;
    positions.tune = 0; // tracked kicks ignore Tune
    auto host = offlineHost();
    move(*host, 0, moves);
    host->setParameter(0, static_cast<clap_id>(kControlCount), 1.0);
    const std::vector<int> notes{43, 30};
    for (std::size_t i = 0; i < notes.size(); ++i)
        host->noteOn(100 + i * (kKickFrames + 100), 127, static_cast<std::uint8_t>(notes[i]));
    host->setParameter(100 + 2 * (kKickFrames + 100), static_cast<clap_id>(kControlCount), 0.0);
    host->noteOn(100 + 2 * (kKickFrames + 100) + 64, 127, 43);
    host->playUntil(100 + 3 * (kKickFrames + 100) + 64);

    for (std::size_t i = 0; i < notes.size(); ++i) {
        const int cents = plugin::positionsForNote(positions, notes[i]).tune;
        EXPECT_EQ(slice(host->recorded(), 100 + i * (kKickFrames + 100), kKickFrames),
                  quorRenderKick({{ControlId::startPitch, 2000}, {ControlId::tune, cents}}))
            << "note " << notes[i];
    }
    EXPECT_EQ(slice(host->recorded(), 100 + 2 * (kKickFrames + 100) + 64, kKickFrames), quorRenderKick(moves));
}

// Offline every move is rendered before the next note, however close.
TEST(ClapControlMoves, OfflineEachMovePlaysInTheNextNote)
{
    const std::vector<ControlMoves> moves{
        {{ControlId::startPitch, 2000}},
        {{ControlId::startPitch, 3000}},
        {{ControlId::startPitch, 2000}, {ControlId::osc2On, 1}},
    };
    auto host = offlineHost();
    ControlMoves all;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const std::size_t at = i * (kKickFrames + 1000);
        move(*host, at, moves[i]);
        host->noteOn(at);
        all.insert(all.end(), moves[i].begin(), moves[i].end());
        host->playUntil(at + kKickFrames + 1000);
        EXPECT_EQ(slice(host->recorded(), at, kKickFrames), quorRenderKick(all)) << "move " << i;
    }
}

// In real time the render runs on the plugin's own thread: a note right
// after the move plays a whole kick, the old one or, where the render was
// ready first (the host may split its block at the move, and a busy machine
// may hold the audio thread between the parts), the new one; later notes
// play the new one, and the audio thread never allocates, locks or opens a
// file.
TEST(ClapControlMoves, InRealTimeTheRenderIsHeardOnceReadyWithoutBlockingTheAudioThread)
{
    const ControlMoves moved{{ControlId::startPitch, 2000}, {ControlId::gain, 3000}};
    const std::vector<float> before = quorRenderKick({});
    const std::vector<float> after = quorRenderKick(moved);
    ClapHost host(QUOR_CLAP_PLUGIN, 44100);
    host.playUntil(640);
    const std::size_t first = host.recorded().size();
    move(host, first, moved);
    host.noteOn(first + 10);
    host.playUntil(first + kKickFrames + 100);
    host.letRendersFinish();
    const std::size_t second = host.recorded().size() + 10;
    host.noteOn(second);
    host.playUntil(second + kKickFrames);

    const std::vector<float> heardFirst = slice(host.recorded(), first + 10, kKickFrames);
    EXPECT_TRUE(heardFirst == before || heardFirst == after) << "the note after the move mixes two kicks";
    EXPECT_EQ(slice(host.recorded(), second, kKickFrames), after);
    EXPECT_EQ(host.allocationsInProcess(), 0u);
    EXPECT_EQ(host.blockingCallsInProcess(), 0u);
}

// The counter the real-time test relies on sees what it is meant to see.
TEST(BlockingCallCounter, CountsLocksAndFileOpening)
{
    std::mutex mutex;
    blocking_call_counter::start();
    mutex.lock();
    mutex.unlock();
    FILE *file = std::fopen("/dev/null", "r");
    const std::size_t counted = blocking_call_counter::stop();
    if (file)
        std::fclose(file);
    EXPECT_EQ(counted, 2u);
}

TEST(ClapState, ARestoredInstanceHasTheSavedParametersAndSound)
{
    ControlMoves moves = kEverythingOn;
    std::vector<std::uint8_t> state;
    {
        auto host = offlineHost();
        move(*host, 0, moves);
        host->setParameter(0, static_cast<clap_id>(kControlCount), 1.0); // Note Tracking
        host->playUntil(64);
        state = host->saveState();
    }
    auto host = offlineHost();
    ASSERT_TRUE(host->loadState(state));
    for (const auto &[id, position] : moves)
        EXPECT_EQ(host->parameterValue(static_cast<clap_id>(id)), parameterOfPosition(id, static_cast<float>(position)));
    EXPECT_EQ(host->parameterValue(static_cast<clap_id>(kControlCount)), 1.0);

    // Tracking off again: the note plays the saved positions' kick.
    host->setParameter(0, static_cast<clap_id>(kControlCount), 0.0);
    host->noteOn(0);
    host->playUntil(kKickFrames);
    EXPECT_EQ(host->recorded(), quorRenderKick(moves));
}

} // namespace
