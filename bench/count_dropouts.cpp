// Counts what a recording of the sound output lost of the kicks played into it:
//   count_dropouts RECORDING KICKS exact|gaps|loop
// RECORDING is raw 16-bit mono at 44,100 Hz; KICKS the WAV file images of the
// kicks played, one after the other (as dropout_driver writes them).
//   exact  each kick must be in the recording bit for bit, in order (a
//          server that resamples changes every sample: use gaps there)
//   gaps   each kick starts after a silence; a run of 16 zero samples or
//          more between sounds inside its first 0.44 s that its render
//          does not have is a gap of silence pushed into it
//   loop   one kick restarted over and over: from the first sound to the
//          last kick's start, any such run is a gap
// Prints one line of counts.
#include "sample_image.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace {

using Samples = std::vector<std::int16_t>;

constexpr std::size_t kRate = 44100;
constexpr std::size_t kGapSamples = 16;
constexpr std::size_t kCheckedSamples = kRate * 44 / 100; // 0.44 s
constexpr std::size_t kSilenceBeforeKick = kRate / 10;

Samples samplesOf(const std::vector<char> &bytes, std::size_t from, std::size_t to)
{
    Samples samples((to - from) / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[from + 2 * i]) |
                                               static_cast<std::uint8_t>(bytes[from + 2 * i + 1]) << 8);
    return samples;
}

std::vector<char> readAll(const char *path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs of kGapSamples zeros or more with sound on both sides, starting in [from, to).
std::size_t gapsIn(std::span<const std::int16_t> sound, std::size_t from, std::size_t to)
{
    std::size_t gaps = 0;
    to = std::min(to, sound.size());
    for (std::size_t i = std::max<std::size_t>(from, 1); i < to; ++i) {
        if (sound[i] != 0 || sound[i - 1] == 0)
            continue;
        std::size_t end = i;
        while (end < sound.size() && sound[end] == 0)
            ++end;
        if (end - i >= kGapSamples && end < sound.size() && end - i < kSilenceBeforeKick)
            ++gaps;
        i = end;
    }
    return gaps;
}

// Where sound starts after a silence of at least kSilenceBeforeKick (or at the start).
std::vector<std::size_t> kickStarts(std::span<const std::int16_t> sound)
{
    std::vector<std::size_t> starts;
    std::size_t zeros = kSilenceBeforeKick;
    for (std::size_t i = 0; i < sound.size(); ++i) {
        if (sound[i] == 0) {
            ++zeros;
            continue;
        }
        if (zeros >= kSilenceBeforeKick)
            starts.push_back(i);
        zeros = 0;
    }
    return starts;
}

std::size_t heardWhole(std::span<const std::int16_t> heard, const std::vector<Samples> &kicks)
{
    std::size_t whole = 0;
    std::size_t from = 0;
    for (const Samples &kick : kicks) {
        const auto first = std::find_if(kick.begin(), kick.end(), [](std::int16_t s) { return s != 0; });
        const std::span<const std::int16_t> sound(first, kick.end());
        const auto found = std::search(heard.begin() + static_cast<std::ptrdiff_t>(from), heard.end(),
                                       sound.begin(), sound.end());
        if (found == heard.end())
            continue;
        ++whole;
        from = static_cast<std::size_t>(found - heard.begin()) + sound.size();
    }
    return whole;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s RECORDING KICKS exact|gaps|loop\n", argv[0]);
        return 2;
    }
    const std::vector<char> recording = readAll(argv[1]);
    const std::vector<char> images = readAll(argv[2]);
    const std::string mode = argv[3];
    const Samples heard = samplesOf(recording, 0, recording.size() & ~std::size_t{1});
    std::vector<Samples> kicks;
    for (std::size_t at = 0; at + quor::kWavFileBytes <= images.size(); at += quor::kWavFileBytes)
        kicks.push_back(samplesOf(images, at + quor::kWavHeaderBytes, at + quor::kWavFileBytes));
    if (kicks.empty()) {
        std::fprintf(stderr, "%s: no kicks in %s\n", argv[0], argv[2]);
        return 1;
    }
    if (mode == "exact") {
        const std::size_t whole = heardWhole(heard, kicks);
        std::printf("%zu kicks: %zu heard whole, %zu lost\n", kicks.size(), whole, kicks.size() - whole);
    } else if (mode == "gaps") {
        const std::vector<std::size_t> starts = kickStarts(heard);
        std::size_t broken = 0;
        std::size_t gaps = 0;
        for (std::size_t k = 0; k < std::min(starts.size(), kicks.size()); ++k) {
            const std::size_t own = gapsIn(kicks[k], 0, kCheckedSamples);
            const std::size_t found = gapsIn(heard, starts[k], starts[k] + kCheckedSamples);
            gaps += found > own ? found - own : 0;
            broken += found > own ? 1 : 0;
        }
        std::printf("%zu kicks, %zu starts heard: %zu with gaps (%zu gaps), %zu lost\n", kicks.size(), starts.size(),
                    broken, gaps, broken + (kicks.size() - std::min(starts.size(), kicks.size())));
    } else if (mode == "loop") {
        const std::vector<std::size_t> starts = kickStarts(heard);
        if (starts.empty()) {
            std::printf("nothing heard\n");
            return 1;
        }
        // The last kick plays out: its own tail may fall silent.
        const std::size_t lastSound = static_cast<std::size_t>(
            std::find_if(heard.rbegin(), heard.rend(), [](std::int16_t s) { return s != 0; }).base() - heard.begin());
        const std::size_t checkedTo = lastSound > kicks[0].size() ? lastSound - kicks[0].size() + kCheckedSamples : 0;
        const std::size_t gaps = gapsIn(heard, starts.front(), checkedTo);
        std::printf("%.1f s of loop: %zu gaps, %zu silent restarts\n",
                    static_cast<double>(checkedTo - starts.front()) / kRate, gaps, starts.size() - 1);
    } else {
        std::fprintf(stderr, "%s: no mode %s\n", argv[0], mode.c_str());
        return 2;
    }
    return 0;
}
