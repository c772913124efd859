// The plugin as a host runs it, at 48 kHz: run() per 64-frame block while a
// kick plays, the time from a control change to the new kick being ready
// (with Note Tracking on: every tracked note's kick), and the CPU time of an
// export with an automated control.
#include "lv2_host.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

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

// An export as a DAW bounces it: 8.6 s at 48 kHz in cycles of 1,024 frames,
// C2 every half second, Start Freq automated so that it moves in every
// cycle. The host renders inside schedule_work() (as Ardour does while it
// exports) or queues the jobs and runs them after each cycle; either way
// all of it runs on this thread, so its CPU time is the export's.
// Arguments: Note Tracking (0 or 1), queued worker (0 or 1).
void BM_ExportWithAnAutomatedControl(benchmark::State &state)
{
    constexpr std::uint32_t kCycle = 1024;
    constexpr int kCycles = static_cast<int>(8.6 * kRate) / static_cast<int>(kCycle);
    constexpr int kNoteEvery = static_cast<int>(kRate / 2);
    const bool queued = state.range(1) != 0;
    int jobs = 0;
    for (auto _ : state) {
        state.PauseTiming(); // loading the bundle is not the export's
        auto instance = std::make_unique<Lv2Host>(kRate, queued ? Lv2Host::Worker::deferred : Lv2Host::Worker::immediate);
        Lv2Host &host = *instance;
        host.setNoteTracking(state.range(0) != 0);
        const int jobsBefore = host.jobsRun();
        state.ResumeTiming();
        for (int cycle = 0; cycle < kCycles; ++cycle) {
            host.setControl(ControlId::startPitch, static_cast<float>(500 + cycle));
            const int first = cycle * static_cast<int>(kCycle);
            const int note = (first + kNoteEvery - 1) / kNoteEvery * kNoteEvery;
            if (note < first + static_cast<int>(kCycle))
                host.queueMidi(static_cast<std::uint32_t>(note - first), {0x90, 36, 127});
            host.prepareBlock();
            host.runPlugin(kCycle);
            benchmark::DoNotOptimize(host.output(kCycle).data());
            if (queued) {
                host.runScheduledWork();
                host.deliverReplies();
            }
        }
        jobs = host.jobsRun() - jobsBefore;
        state.PauseTiming();
        instance.reset();
        state.ResumeTiming();
    }
    state.counters["jobs"] = jobs;
}
BENCHMARK(BM_ExportWithAnAutomatedControl)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"tracking", "queued"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
