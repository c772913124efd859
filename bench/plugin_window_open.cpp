// The LV2 window opened and closed in a small host, again and again: the
// time from the host opening the UI to the editor's window embedded in it
// (goal: 500 ms), and from the host closing it to the editor process gone.
// Needs an X display; bench/plugin_window_open.sh gives it one.
#include "host_window.h"
#include "lv2_ui_host.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void print(const char *what, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    std::printf("%-40s median %7.1f ms   max %7.1f ms   (%zu runs)\n", what, times[times.size() / 2], times.back(),
                times.size());
}

} // namespace

int main(int argc, char **argv)
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 10;
    std::vector<double> embedded, ended;
    HostWindow host;
    quor::plugin::Lv2UiHost ui;
    for (int run = 0; run < runs; ++run) {
        const auto opened = Clock::now();
        if (!ui.open(host.id())) {
            std::fprintf(stderr, "plugin_window_open: the window did not open\n");
            return 1;
        }
        const unsigned long widget = ui.widget();
        if (!idleUntil([&] { ui.idle(); }, [&] { return !host.descendants(widget).empty(); },
                       std::chrono::seconds(20), std::chrono::milliseconds(1))) {
            std::fprintf(stderr, "plugin_window_open: the editor never embedded\n");
            return 1;
        }
        embedded.push_back(millisecondsSince(opened));
        const auto closed = Clock::now();
        ui.close();
        if (!idleUntil([] {}, [&] { return editorsEmbeddedIn(widget).empty(); }, std::chrono::seconds(5),
                       std::chrono::milliseconds(1))) {
            std::fprintf(stderr, "plugin_window_open: the editor did not end\n");
            return 1;
        }
        ended.push_back(millisecondsSince(closed));
    }
    print("Host opens the UI -> editor embedded", embedded);
    print("Host closes the UI -> editor gone", ended);
    std::printf("(goal: embedded within 500 ms)\n");
    return 0;
}
