#include "vst3_host.h"

#include "../pinned_parameters.h"
#include "../quor_render_kick.h"
#include "../recorded_slices.h"
#include "../value_text_cases.h"
#include "bundle_presets.h"
#include "controls.h"
#include "plugin_parameters.h"
#include "quor_version.h"
#include "resampler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace quor;
using quor::plugin::dpf::parameterOfPosition;

namespace {

constexpr std::size_t kKickFrames = 24978;
// The plugin's parameters follow DPF's own: the window's two, the program,
// and 16 × 130 MIDI controllers.
constexpr v3_param_id kFirstParameterId = 2083;
constexpr v3_param_id kProgramId = 2;

v3_param_id idOf(ControlId id) { return kFirstParameterId + static_cast<v3_param_id>(id); }

void move(Vst3Host &host, std::size_t frame, const ControlMoves &moves)
{
    for (const auto &[id, position] : moves)
        host.setParameter(frame, idOf(id), host.normalizedOf(idOf(id), parameterOfPosition(id, static_cast<float>(position))));
}

const ControlMoves kMoves{
    {ControlId::dcOffset, -3000}, {ControlId::osc2On, 1},  {ControlId::gain, 5000},
    {ControlId::pitchEcho, 1},    {ControlId::startPitch, 0}, {ControlId::tune, 300},
};

TEST(Vst3Plugin, NamesItselfAsADrumInstrumentOfThisVersionUnderAPinnedClassId)
{
    Vst3Host host(QUOR_VST3_PLUGIN, 44100, true);
    EXPECT_STREQ(host.classInfo().name, "Quor");
    EXPECT_STREQ(host.classInfo().sub_categories, "Instrument|Drum");
    EXPECT_STREQ(host.classInfo().version, kVersion);
    // Projects name the plugin by its class ID: it must never change.
    const std::vector<std::uint8_t> pinned{0x20, 0x46, 0x50, 0x44, 0x73, 0x61, 0x6c, 0x63,
                                           0x72, 0x6f, 0x75, 0x51, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(std::vector<std::uint8_t>(std::begin(host.classInfo().class_id), std::end(host.classInfo().class_id)),
              pinned);
}

TEST(Vst3Plugin, ParameterIdsArePinnedWithRoomForTheWindow)
{
    Vst3Host host(QUOR_VST3_PLUGIN, 44100, true);
    std::vector<std::pair<v3_param_id, std::string>> listed, pinned;
    for (const auto &p : host.parameters())
        if (!(p.flags & V3_PARAM_IS_HIDDEN))
            listed.emplace_back(p.id, p.title);
    for (std::size_t i = 0; i < kPinnedParameterNames.size(); ++i)
        pinned.emplace_back(kFirstParameterId + static_cast<v3_param_id>(i), kPinnedParameterNames[i]);
    EXPECT_EQ(listed, pinned);
    EXPECT_EQ(host.parameters()[static_cast<std::size_t>(idOf(ControlId::tune))].units, "ct");
}

// Hosts automate only so many parameters (Ardour 7 the first 512 by ID,
// unless told otherwise): the MIDI controllers must not take the places of
// the controls.
TEST(Vst3Plugin, OnlyTheControlsAndTheProgramAreAutomatable)
{
    Vst3Host host(QUOR_VST3_PLUGIN, 44100, true);
    std::vector<v3_param_id> automatable, expected{kProgramId};
    for (const auto &p : host.parameters())
        if (p.flags & V3_PARAM_CAN_AUTOMATE)
            automatable.push_back(p.id);
    for (std::size_t i = 0; i < kPinnedParameterNames.size(); ++i)
        expected.push_back(kFirstParameterId + static_cast<v3_param_id>(i));
    EXPECT_EQ(automatable, expected);
}

// A value reads as the window's field shows it, the unit in the units field.
TEST(Vst3Plugin, ValuesReadAsTheWindowShowsThem)
{
    Vst3Host host(QUOR_VST3_PLUGIN, 44100, true);
    const v3_param_id x2 = idOf(ControlId::doubleGain);
    for (const ValueTextCase &c : kValueTextCases) {
        SCOPED_TRACE(std::string(controlSpec(c.id).label) + " at " + std::to_string(c.position));
        host.setParameter(host.recorded().size(), x2, c.doubledGain ? 1.0 : 0.0);
        host.playUntil(host.recorded().size() + 64);
        const v3_param_id id = idOf(c.id);
        EXPECT_EQ(host.valueText(id, host.normalizedOf(id, parameterOfPosition(c.id, static_cast<float>(c.position)))),
                  windowText(c));
    }
    const auto parameters = host.parameters();
    for (const auto &[id, unit] : {std::pair{ControlId::gain, "%"}, {ControlId::osc2Mix, "%"}, {ControlId::tune, "ct"}})
        EXPECT_EQ(parameters[static_cast<std::size_t>(idOf(id))].units, unit);
    // Controls without a field read as their parameter's number.
    EXPECT_EQ(host.valueText(idOf(ControlId::startPitch), host.normalizedOf(idOf(ControlId::startPitch), 3700)), "3700");
}

// Typed texts that read back exactly as shown: Tune's cents, with either
// minus and with or without the unit, and DC Offset as its field shows it.
TEST(Vst3Plugin, TypedCentsAndOffsetsAreTheValuesTheyShow)
{
    Vst3Host host(QUOR_VST3_PLUGIN, 44100, true);
    const v3_param_id tune = idOf(ControlId::tune);
    const v3_param_id dcOffset = idOf(ControlId::dcOffset);
    for (const auto &[id, text, plain] : {std::tuple{tune, "\u2212201", -201.0}, {tune, "-201 ct", -201.0},
                                          {tune, "+700", 700.0}, {dcOffset, "3000", 3000.0}}) {
        SCOPED_TRACE(text);
        const auto normalized = host.normalizedOfText(id, text);
        ASSERT_TRUE(normalized.has_value());
        EXPECT_EQ(host.plainOf(id, *normalized), plain);
    }
}

TEST(Vst3Plugin, TheFactoryBankIsTheProgramListNamedAsTheLv2Presets)
{
    const auto presets = plugin::bundlePresetsOf(QUOR_BANK_SOURCE_DIR);
    Vst3Host host(QUOR_VST3_PLUGIN, 44100, true);
    const auto program = host.parameters()[kProgramId];
    ASSERT_EQ(program.title, "Current Program");
    ASSERT_EQ(static_cast<std::size_t>(program.stepCount) + 1, presets.size());
    for (std::size_t i = 0; i < presets.size(); ++i)
        EXPECT_EQ(host.valueText(kProgramId, static_cast<double>(i) / program.stepCount),
                  plugin::presetLabel(presets[i]));
}

class Vst3Sound : public testing::TestWithParam<double> {};

// An export: offline, the moves of the note's block are heard in it, and
// parameter 0 (DC Offset) is among them.
TEST_P(Vst3Sound, OfflineANotePlaysQuorRenderOfTheMovedControls)
{
    const double rate = GetParam();
    const std::vector<float> expected = resample(quorRenderKick(kMoves), 44100, static_cast<int>(rate));
    Vst3Host host(QUOR_VST3_PLUGIN, rate, true);
    move(host, 1000, kMoves);
    host.noteOn(1037);
    host.playUntil(1037 + expected.size() + 100);
    EXPECT_EQ(slice(host.recorded(), 1037, expected.size()), expected);
}

INSTANTIATE_TEST_SUITE_P(Rates, Vst3Sound, testing::Values(44100.0, 48000.0, 88200.0, 96000.0));

// In real time the render runs off the audio thread: the note in the block
// after the move plays a whole kick, the old one or, where the render was
// ready first (a busy machine may hold the audio thread between the blocks),
// the new one; later notes play the new one, and the audio thread never
// allocates, locks or opens a file.
TEST(Vst3ControlMoves, InRealTimeTheRenderIsHeardOnceReadyWithoutBlockingTheAudioThread)
{
    Vst3Host host(QUOR_VST3_PLUGIN, 44100, false);
    move(host, 1000, kMoves);
    host.noteOn(1037);
    host.playUntil(1037 + kKickFrames);
    host.letRendersFinish();
    const std::size_t second = host.recorded().size() + 10;
    host.noteOn(second);
    host.playUntil(second + kKickFrames);

    const std::vector<float> heardFirst = slice(host.recorded(), 1037, kKickFrames);
    EXPECT_TRUE(heardFirst == quorRenderKick({}) || heardFirst == quorRenderKick(kMoves))
        << "the note after the move mixes two kicks";
    EXPECT_EQ(slice(host.recorded(), second, kKickFrames), quorRenderKick(kMoves));
    EXPECT_EQ(host.allocationsInProcess(), 0u);
    EXPECT_EQ(host.blockingCallsInProcess(), 0u);
}

// Ardour's export says it renders offline in its process calls only: the
// setup before it was for real time.
TEST(Vst3ControlMoves, AHostOfflineOnlyInItsProcessCallsGetsTheOfflineRenders)
{
    Vst3Host host(QUOR_VST3_PLUGIN, 44100, false);
    host.setProcessMode(true);
    move(host, 1000, kMoves);
    host.noteOn(1037);
    host.playUntil(1037 + kKickFrames);
    EXPECT_EQ(slice(host.recorded(), 1037, kKickFrames), quorRenderKick(kMoves));
}

// Hosts restore a project through the state; parameter 0 must come back too.
TEST(Vst3State, ARestoredInstanceHasEveryParameterBackFromTheFirst)
{
    std::vector<std::uint8_t> state;
    std::vector<double> saved;
    {
        Vst3Host host(QUOR_VST3_PLUGIN, 44100, true);
        move(host, 0, kMoves);
        host.playUntil(64);
        for (const auto &[id, position] : kMoves)
            saved.push_back(host.normalized(idOf(id)));
        state = host.saveState();
    }
    Vst3Host host(QUOR_VST3_PLUGIN, 44100, true);
    ASSERT_TRUE(host.loadState(state));
    for (std::size_t i = 0; i < kMoves.size(); ++i) {
        const ControlId id = kMoves[i].first;
        EXPECT_EQ(host.normalized(idOf(id)), saved[i]) << controlSpec(id).label;
        EXPECT_EQ(host.plainOf(idOf(id), saved[i]), parameterOfPosition(id, static_cast<float>(kMoves[i].second)));
    }
    host.noteOn(0);
    host.playUntil(kKickFrames);
    EXPECT_EQ(host.recorded(), quorRenderKick(kMoves));
}

} // namespace
