#include "allocation_counter.h"
#include "plugin_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>

using namespace quor;

namespace {

TEST(AllocationCounter, SeesAnAllocation)
{
    allocation_counter::start();
    const auto held = std::make_unique<int>(1);
    EXPECT_GE(allocation_counter::stop(), 1u);
}

struct RunCase {
    std::string name;
    bool noteTracking;
    bool faultyHost;
    friend void PrintTo(const RunCase &c, std::ostream *out) { *out << c.name; }
};

// Notes every few milliseconds, of every pitch, cutting each other, while
// the controls move and renders come in: run() and the worker's replies
// never allocate, with Note Tracking off or on. A faulty host also loses
// replies, hands over one that is not the plugin's, and lets renders wait
// until the next move has made them stale.
class PluginRun : public testing::TestWithParam<RunCase> {};

TEST_P(PluginRun, NeverAllocates)
{
    const RunCase &c = GetParam();
    PluginSession session(96000, 64);
    session.setNoteTracking(c.noteTracking);
    for (std::size_t frame = 10; frame < 96000 * 2; frame += 700)
        session.noteOn(frame, static_cast<std::uint8_t>(1 + frame % 127), static_cast<std::uint8_t>(frame % 128));
    const std::array<std::int32_t, 4> notAReply{5, 1000000, 0, 1};
    for (int step = 1; step <= 8; ++step) {
        session.setControl(ControlId::startPitch, 400.0f * step);
        session.setControl(ControlId::osc2On, static_cast<float>(step % 2));
        if (c.faultyHost) {
            session.host.refuseReplies(2);
            session.deliverReply({reinterpret_cast<const std::uint8_t *>(notAReply.data()), sizeof notAReply});
            session.workerKeepsUp = step % 2 == 0;
        }
        session.playUntil(static_cast<std::size_t>(step) * 96000 / 4);
    }
    EXPECT_EQ(session.allocationsOnAudioThread(), 0u);
    EXPECT_GE(session.rendersRun(), 8);
    EXPECT_TRUE(std::any_of(session.recorded().begin(), session.recorded().end(),
                            [](float x) { return std::abs(x) > 0.1f; }));
}

INSTANTIATE_TEST_SUITE_P(NoteTracking, PluginRun,
                         testing::Values(RunCase{"Off", false, false}, RunCase{"On", true, false},
                                         RunCase{"FaultyHostOff", false, true}, RunCase{"FaultyHostOn", true, true}),
                         [](const auto &info) { return info.param.name; });

} // namespace
