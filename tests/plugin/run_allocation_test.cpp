#include "allocation_counter.h"
#include "plugin_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace quor;

namespace {

TEST(AllocationCounter, SeesAnAllocation)
{
    allocation_counter::start();
    const auto held = std::make_unique<int>(1);
    EXPECT_GE(allocation_counter::stop(), 1u);
}

// Notes every few milliseconds, of every pitch, cutting each other, while
// the controls move and renders come in: run() and the worker's replies
// never allocate, with Note Tracking off or on.
class PluginRun : public testing::TestWithParam<bool> {};

TEST_P(PluginRun, NeverAllocates)
{
    PluginSession session(96000, 64);
    session.setNoteTracking(GetParam());
    for (std::size_t frame = 10; frame < 96000 * 2; frame += 700)
        session.noteOn(frame, static_cast<std::uint8_t>(1 + frame % 127), static_cast<std::uint8_t>(frame % 128));
    for (int step = 1; step <= 8; ++step) {
        session.setControl(ControlId::startPitch, 400.0f * step);
        session.setControl(ControlId::osc2On, static_cast<float>(step % 2));
        session.playUntil(static_cast<std::size_t>(step) * 96000 / 4);
    }
    EXPECT_EQ(session.allocationsOnAudioThread(), 0u);
    EXPECT_GE(session.rendersRun(), 8);
    EXPECT_TRUE(std::any_of(session.recorded().begin(), session.recorded().end(),
                            [](float x) { return std::abs(x) > 0.1f; }));
}

INSTANTIATE_TEST_SUITE_P(NoteTracking, PluginRun, testing::Values(false, true),
                         [](const auto &info) { return info.param ? "On" : "Off"; });

} // namespace
