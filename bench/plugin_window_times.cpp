// How fast a plugin's editor comes and goes: quor-plugin-window started as a
// plugin starts it, in a plain X11 window as a host's, RUNS times.
//   plugin_window_times PROGRAM [RUNS]
// Prints, in milliseconds, the median, 90th percentile and worst of
// - start to embedded: from the spawn until the window is shown inside the
//   host's (goal: 500 ms);
// - channel closed to exit: from the plugin closing its end until the
//   process is gone (goal: 1 s).
// Needs an X display with a window manager (bench/plugin_window_times.sh).
#include "editor_process.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void print(const char *what, std::vector<double> values, double goal)
{
    std::sort(values.begin(), values.end());
    const auto at = [&](double share) { return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))]; };
    std::printf("%-24s median %7.1f ms   p90 %7.1f ms   max %7.1f ms   (goal: %.0f ms)\n", what, at(0.5), at(0.9),
                values.back(), goal);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s PROGRAM [RUNS]\n", argv[0]);
        return 2;
    }
    const int runs = argc == 3 ? std::atoi(argv[2]) : 20;
    std::vector<double> embed, exit;
    try {
        HostWindow host(1500, 1000);
        for (int run = 0; run < runs; ++run) {
            const auto start = Clock::now();
            EditorProcess editor(argv[1], host.id());
            const auto size = editor.waitFor(quor::link::MessageKind::size, 20s);
            if (!size || !host.shownChild(size->first, size->second, 20s))
                throw std::runtime_error("the window did not come into the host's");
            embed.push_back(millisecondsSince(start));
            const auto closed = Clock::now();
            editor.closeChannel();
            if (!editor.endsWithin(20s))
                throw std::runtime_error("the program did not end");
            exit.push_back(millisecondsSince(closed));
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    std::printf("quor-plugin-window, %d runs:\n", runs);
    print("start to embedded", embed, 500);
    print("channel closed to exit", exit, 1000);
    return 0;
}
