// The plugin as a host runs it, at 48 kHz: run() per 64-frame block while a
// kick plays, and the time from a control change to the new kick being ready
// (with Note Tracking on: every tracked note's kick).
#include "lv2_host.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace quor;
using quor::plugin::Lv2Host;

namespace {

constexpr double kRate = 48000;
constexpr std::uint32_t kBlock = 64;
constexpr int kBlocksPerKick = 425; // 27,187 frames at 48 kHz

// One iteration plays a kick from its note to its end; only run() is timed.
void BM_RunWhileAKickPlays(benchmark::State &state)
{
    Lv2Host host(kRate);
    std::chrono::nanoseconds running{};
    long blocks = 0;
    for (auto _ : state) {
        std::chrono::nanoseconds inRun{};
        for (int block = 0; block < kBlocksPerKick; ++block) {
            if (block == 0)
                host.queueMidi(17, {0x90, 36, 127});
            host.prepareBlock();
            const auto before = std::chrono::steady_clock::now();
            host.runPlugin(kBlock);
            inRun += std::chrono::steady_clock::now() - before;
            benchmark::DoNotOptimize(host.output(kBlock).data());
        }
        running += inRun;
        blocks += kBlocksPerKick;
        state.SetIterationTime(std::chrono::duration<double>(inRun).count());
    }
    const double perBlockSeconds = std::chrono::duration<double>(running).count() / static_cast<double>(blocks);
    state.counters["run_per_block_us"] = perBlockSeconds * 1e6;
    state.counters["share_of_real_time_%"] = 100.0 * perBlockSeconds / (kBlock / kRate);
}
BENCHMARK(BM_RunWhileAKickPlays)->UseManualTime()->Unit(benchmark::kMillisecond);

// A control moves; the next block asks for a render, the worker renders and
// resamples, the reply is delivered: then the next note plays the new kick.
void BM_ControlChangeToNewKick(benchmark::State &state)
{
    Lv2Host host(static_cast<double>(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        host.setControl(ControlId::startPitch, static_cast<float>(500 + (++step % 2)));
        host.prepareBlock();
        host.runPlugin(kBlock);
        if (host.runScheduledWork() != 1)
            state.SkipWithError("no render was asked for");
        host.deliverReplies();
    }
}
BENCHMARK(BM_ControlChangeToNewKick)->Arg(44100)->Arg(48000)->Arg(96000)->Unit(benchmark::kMillisecond);

// With Note Tracking on, a control moves; block by block the plugin asks for
// renders and a worker that keeps up answers them, until the plugin asks for
// no more: then every tracked note plays its new kick. One worker thread
// does all the renders, as in a host.
void BM_ControlMoveToEveryTrackedNoteReady(benchmark::State &state)
{
    Lv2Host host(static_cast<double>(state.range(0)));
    host.setNoteTracking(true);
    const auto renderAll = [&host] {
        int renders = 0;
        for (int done = -1; done != 0;) {
            host.prepareBlock();
            host.runPlugin(kBlock);
            done = host.runScheduledWork();
            host.deliverReplies();
            renders += done;
        }
        return renders;
    };
    renderAll(); // the kicks of the start positions
    int step = 0;
    int renders = 0;
    for (auto _ : state) {
        host.setControl(ControlId::startPitch, static_cast<float>(500 + (++step % 2)));
        renders = renderAll();
    }
    state.counters["renders"] = renders;
}
BENCHMARK(BM_ControlMoveToEveryTrackedNoteReady)->Arg(44100)->Arg(48000)->Unit(benchmark::kMillisecond);

} // namespace
