// One step of each slider that shapes the pitch curve, as the user drags it:
// the handler, the table rebuild and the repaint of the envelope graph, timed
// from setting the value until the window has painted. Prints the median,
// the 99th percentile and the worst step per slider and over all of them.
//   slider_step_p99 [STEPS]
// Run with QT_QPA_PLATFORM=offscreen where there is no display.
#include "controls.h"
#include "count_argument.h"
#include "editor_window.h"
#include "quor_application.h"
#include "sample_statistics.h"

#include <QSlider>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

void report(const std::string &what, const std::vector<double> &ms)
{
    std::printf("  %-22s median %6.3f ms   p99 %6.3f ms   worst %6.3f ms\n", what.c_str(), median(ms),
                quantile(ms, 0.99), *std::max_element(ms.begin(), ms.end()));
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
    std::vector<double> all;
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
        std::vector<double> ms;
        for (int i = 0; i < steps; ++i) {
            const int offset = (i / span) % 2 == 0 ? i % span : span - i % span;
            const Clock::time_point start = Clock::now();
            slider->setValue(control.range.min + offset);
            QuorApplication::processEvents();
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        report(std::string(control.label), ms);
        all.insert(all.end(), ms.begin(), ms.end());
    }
    report("all sliders", all);
}
