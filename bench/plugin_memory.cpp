// Prints the heap one plugin instance holds while it plays: at 48 and
// 96 kHz, with Note Tracking off and on. The instance plays a note of another
// pitch every 60 ms across the tracked range, so that cut notes still fade
// while new ones start, and Start Freq moves every 100 ms; the worker keeps
// up. The figures are the heap in use beside the loaded bundle before the
// instance starts: its peak over 20 s of playing, and at the end.
//   plugin_memory
#include "lv2_host.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <memory>

using quor::ControlId;
using quor::plugin::Lv2Host;

namespace {

constexpr std::uint32_t kBlock = 64;
constexpr double kSeconds = 20;

double heapInUseMb()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / 1e6;
}

struct Figures {
    double peakMb = 0;
    double endMb = 0;
};

Figures measure(double rate, bool noteTracking)
{
    // The bundle loaded by a first host, so that lilv's own share is left out.
    const Lv2Host bundle(rate);
    const double before = heapInUseMb();
    auto host = std::make_unique<Lv2Host>(rate);
    host->setNoteTracking(noteTracking);
    Figures figures;
    const auto noteEvery = static_cast<long>(0.06 * rate);
    const auto moveEvery = static_cast<long>(0.1 * rate);
    const auto frames = static_cast<long>(kSeconds * rate);
    int note = 0;
    for (long first = 0; first < frames; first += kBlock) {
        const long last = first + kBlock;
        if (last / moveEvery != first / moveEvery)
            host->setControl(ControlId::startPitch, static_cast<float>(400 + (last / moveEvery) % 50 * 20));
        if (last / noteEvery != first / noteEvery)
            host->queueMidi(static_cast<std::uint32_t>(last / noteEvery * noteEvery - first),
                            {0x90, static_cast<std::uint8_t>(12 + note++ % 49), 127});
        host->prepareBlock();
        host->runPlugin(kBlock);
        host->runScheduledWork();
        host->deliverReplies();
        figures.peakMb = std::max(figures.peakMb, heapInUseMb() - before);
    }
    figures.endMb = heapInUseMb() - before;
    return figures;
}

} // namespace

int main()
{
    std::printf("%-8s %-14s %14s %14s\n", "rate", "Note Tracking", "peak MB", "at the end MB");
    for (const double rate : {48000.0, 96000.0})
        for (const bool noteTracking : {false, true}) {
            const Figures figures = measure(rate, noteTracking);
            std::printf("%-8.0f %-14s %14.2f %14.2f\n", rate, noteTracking ? "on" : "off", figures.peakMb,
                        figures.endMb);
        }
    return 0;
}
