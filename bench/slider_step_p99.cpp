// One step of each slider that shapes the pitch curve, as the user drags it:
// the handler, the table rebuild and the repaint of the envelope graph, timed
// from setting the value until the window has painted. Prints the median,
// the 99th percentile and the worst step per slider and over all of them, in
// wall-clock time and in the processor time of this thread: on a busy
// machine the wall clock's tail is mostly time spent waiting for a core.
//   slider_step_p99 [STEPS]
// Run with QT_QPA_PLATFORM=offscreen where there is no display.
#include "controls.h"
#include "count_argument.h"
#include "editor_window.h"
#include "quor_application.h"
#include "sample_statistics.h"

#include <QSlider>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <utility>
#include <string>
#include <vector>

namespace {

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double wallMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct StepTimes {
    std::vector<double> wall;
    std::vector<double> cpu;
};

void report(const std::string &what, const StepTimes &ms)
{
    for (const auto &[clock, values] : {std::pair{"wall", &ms.wall}, std::pair{"cpu ", &ms.cpu}})
        std::printf("  %-22s %s median %6.3f ms   p99 %6.3f ms   worst %6.3f ms\n", what.c_str(), clock,
                    median(*values), quantile(*values, 0.99), *std::max_element(values->begin(), values->end()));
}

} // namespace

int main(int argc, char **argv)
{
    QuorApplication app(argc, argv);
    const int steps = countArgument(argc, argv, 1000, "STEPS");
    EditorWindow window;
    window.show();
    QuorApplication::processEvents();

    std::printf("%d steps of each pitch-curve slider (goal: p99 <= 2 ms)\n", steps);
    StepTimes all;
    for (const quor::ControlSpec &control : quor::kControls) {
        if (!control.shapesPitchCurve)
            continue;
        auto *slider = window.findChild<QSlider *>(QString::fromUtf8(control.objectName.data(),
                                                                     static_cast<qsizetype>(control.objectName.size())));
        if (!slider) {
            std::fprintf(stderr, "%s: no slider %s\n", argv[0], control.objectName.data());
            return 1;
        }
        // Back and forth over the range from its minimum, one position per
        // step (no start position is the minimum, so every step moves).
        const int span = control.range.max - control.range.min;
        StepTimes ms;
        for (int i = 0; i < steps; ++i) {
            const int offset = (i / span) % 2 == 0 ? i % span : span - i % span;
            const double wallStart = wallMs();
            const double cpuStart = threadCpuMs();
            slider->setValue(control.range.min + offset);
            QuorApplication::processEvents();
            ms.cpu.push_back(threadCpuMs() - cpuStart);
            ms.wall.push_back(wallMs() - wallStart);
        }
        report(std::string(control.label), ms);
        all.wall.insert(all.wall.end(), ms.wall.begin(), ms.wall.end());
        all.cpu.insert(all.cpu.end(), ms.cpu.begin(), ms.cpu.end());
    }
    report("all sliders", all);
}
