// The converters Quor could resample its kicks with, side by side at every
// export rate: CPU time per kick (0.566 s from 44,100 Hz), and how far each
// lands from the most exact one and from the exact sine. The columns:
//   kick_peak_dBFS, kick_rms_dBFS  peak and RMS difference from the
//       reference (soxr 32-bit, the first row) on five kicks of low and high
//       pitch, click, effects and DC offset, counted up to 20 kHz
//   sine_dBFS      peak difference from the exact sine for 1 and 10 kHz
//       tones of −6 dBFS (20 ms at each end left out, where they start and
//       stop abruptly)
//   edge_dBFS      the same for 19 and 20 kHz tones
//   gain_20k_dB    the level of a 20 kHz tone; 0 when it passes untouched
// Quor takes the fastest whose kick and sine differences stay at or below
// −100 dBFS and whose 20 kHz level stays within 0.01 dB.
// Run: build/release/bench/resampler_choice [--benchmark_filter=96000]
#include "controls.h"
#include "sample_image.h"
#include "sound_path.h"

#include <benchmark/benchmark.h>
#include <samplerate.h>
#include <soxr.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <numbers>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

using namespace quor;

namespace {

constexpr int kFromRate = 44100;
constexpr std::size_t kKickFrames = 24978; // the WAV file's samples
constexpr std::size_t kFirstDataSlot = 22;
constexpr double kPassbandEnd = 20000;

using Converter = std::function<std::vector<float>(std::span<const float>, int)>;

struct NamedConverter {
    std::string name;
    Converter convert;
};

std::size_t outputFrames(std::size_t frames, int toRate)
{
    return static_cast<std::size_t>(std::llround(static_cast<double>(frames) * toRate / kFromRate));
}

Converter libsamplerate(int type)
{
    return [type](std::span<const float> in, int toRate) {
        const std::size_t frames = outputFrames(in.size(), toRate);
        std::vector<float> out(frames + 16);
        SRC_DATA data{};
        data.data_in = in.data();
        data.input_frames = static_cast<long>(in.size());
        data.data_out = out.data();
        data.output_frames = static_cast<long>(out.size());
        data.src_ratio = static_cast<double>(toRate) / kFromRate;
        data.end_of_input = 1;
        if (src_simple(&data, type, 1) != 0)
            throw std::runtime_error("libsamplerate failed");
        out.resize(frames, 0.0f);
        return out;
    };
}

Converter libsoxr(unsigned long recipe)
{
    return [recipe](std::span<const float> in, int toRate) {
        std::vector<float> out(outputFrames(in.size(), toRate));
        const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
        const soxr_quality_spec_t quality = soxr_quality_spec(recipe, 0);
        const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
        std::size_t done = 0;
        if (soxr_oneshot(kFromRate, toRate, 1, in.data(), in.size(), nullptr, out.data(), out.size(), &done, &io,
                         &quality, &runtime))
            throw std::runtime_error("libsoxr failed");
        return out;
    };
}

// The reference first: the most exact of them all.
const std::vector<NamedConverter> &converters()
{
    static const std::vector<NamedConverter> all{
        {"soxr_32bit", libsoxr(SOXR_32_BITQ)},
        {"soxr_VHQ", libsoxr(SOXR_VHQ)},
        {"soxr_24bit", libsoxr(SOXR_24_BITQ)},
        {"soxr_HQ", libsoxr(SOXR_HQ)},
        {"soxr_MQ", libsoxr(SOXR_MQ)},
        {"src_SINC_BEST_QUALITY", libsamplerate(SRC_SINC_BEST_QUALITY)},
        {"src_SINC_MEDIUM_QUALITY", libsamplerate(SRC_SINC_MEDIUM_QUALITY)},
        {"src_SINC_FASTEST", libsamplerate(SRC_SINC_FASTEST)},
    };
    return all;
}

std::vector<float> kickOf(const ControlPositions &positions)
{
    const auto sound = renderPlay(positions, 1, 0);
    std::vector<float> samples(kKickFrames);
    for (std::size_t n = 0; n < kKickFrames; ++n)
        samples[n] = static_cast<float>(sound->image.slot(kFirstDataSlot + n)) / 32768.0f;
    return samples;
}

// Kicks of low and high pitch, with and without the click and the effects.
const std::vector<std::vector<float>> &kicks()
{
    static const std::vector<std::vector<float>> all = [] {
        std::vector<ControlPositions> settings(5);
        settings[1].startPitch = 0;
        settings[1].middleFall = 0;
        settings[1].endFall = 0;
        settings[2].lowPass = settings[2].startClick = 1;
        settings[2].clickAmount = 100;
        settings[2].clickDecay = 1;
        settings[3].osc2On = settings[3].pitchEcho = settings[3].reverse = settings[3].doubleGain = 1;
        settings[3].gain = 5000;
        settings[4].startPitch = 4000;
        settings[4].dcOffset = -6000;
        std::vector<std::vector<float>> kicks;
        for (const ControlPositions &positions : settings)
            kicks.push_back(kickOf(positions));
        return kicks;
    }();
    return all;
}

void fft(std::vector<std::complex<double>> &x, bool inverse)
{
    const std::size_t size = x.size();
    for (std::size_t i = 1, j = 0; i < size; ++i) {
        std::size_t bit = size >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(x[i], x[j]);
    }
    for (std::size_t length = 2; length <= size; length <<= 1) {
        const double angle = 2 * std::numbers::pi / static_cast<double>(length) * (inverse ? 1 : -1);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t start = 0; start < size; start += length) {
            std::complex<double> w(1);
            for (std::size_t k = 0; k < length / 2; ++k, w *= step) {
                const auto even = x[start + k], odd = x[start + k + length / 2] * w;
                x[start + k] = even + odd;
                x[start + k + length / 2] = even - odd;
            }
        }
    }
    if (inverse)
        for (auto &value : x)
            value /= static_cast<double>(size);
}

double dBFS(double peak) { return 20 * std::log10(std::max(peak, 1e-12)); }

struct Difference {
    double peak = 0, rms = 0;
};

// Peak and RMS of a − b once all above `bandEnd` Hz is taken out.
Difference differenceUpTo(double bandEnd, const std::vector<float> &a, const std::vector<float> &b, int rate)
{
    std::size_t size = 1;
    while (size < 2 * a.size())
        size <<= 1;
    std::vector<std::complex<double>> x(size);
    for (std::size_t n = 0; n < a.size(); ++n)
        x[n] = static_cast<double>(a[n]) - static_cast<double>(b[n]);
    fft(x, false);
    const auto lastBin = static_cast<std::size_t>(bandEnd * static_cast<double>(size) / rate);
    for (std::size_t k = lastBin + 1; k < size - lastBin; ++k)
        x[k] = 0;
    fft(x, true);
    Difference difference;
    for (std::size_t n = 0; n < a.size(); ++n) {
        difference.peak = std::max(difference.peak, std::abs(x[n].real()));
        difference.rms += x[n].real() * x[n].real();
    }
    difference.rms = std::sqrt(difference.rms / static_cast<double>(a.size()));
    return difference;
}

std::vector<float> sine(double frequency, int rate, std::size_t frames)
{
    std::vector<float> out(frames);
    for (std::size_t n = 0; n < frames; ++n)
        out[n] = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * frequency * static_cast<double>(n) / rate));
    return out;
}

struct Quality {
    bool measured = false;
    double kickPeak = 0, kickRms = 0, sine = 0, edge = 0, gain20k = 0;
};

// Peak difference from the exact tone, 20 ms at each end left out.
double toneDifference(const Converter &convert, double frequency, int rate)
{
    const auto out = convert(sine(frequency, kFromRate, kKickFrames), rate);
    const auto exact = sine(frequency, rate, out.size());
    const auto edge = static_cast<std::size_t>(rate / 50);
    double peak = 0;
    for (std::size_t n = edge; n + edge < out.size(); ++n)
        peak = std::max(peak, std::abs(static_cast<double>(out[n]) - exact[n]));
    return peak;
}

// The level of a 20 kHz tone after conversion, in dB, by a least-squares
// fit of a sine and a cosine.
double levelAt20kHz(const Converter &convert, int rate)
{
    const auto out = convert(sine(kPassbandEnd, kFromRate, kKickFrames), rate);
    const auto edge = static_cast<std::size_t>(rate / 50);
    double ss = 0, cc = 0, sc = 0, xs = 0, xc = 0;
    for (std::size_t n = edge; n + edge < out.size(); ++n) {
        const double angle = 2 * std::numbers::pi * kPassbandEnd * static_cast<double>(n) / rate;
        const double s = std::sin(angle), c = std::cos(angle);
        ss += s * s, cc += c * c, sc += s * c, xs += out[n] * s, xc += out[n] * c;
    }
    const double determinant = ss * cc - sc * sc;
    return 20 * std::log10(std::hypot(xs * cc - xc * sc, xc * ss - xs * sc) / determinant / 0.5);
}

Quality qualityOf(const Converter &convert, int rate)
{
    Quality quality{true};
    const Converter &reference = converters().front().convert;
    for (const auto &kick : kicks()) {
        const auto out = convert(kick, rate), exact = reference(kick, rate);
        const Difference difference = differenceUpTo(kPassbandEnd, out, exact, rate);
        quality.kickPeak = std::max(quality.kickPeak, difference.peak);
        quality.kickRms = std::max(quality.kickRms, difference.rms);
    }
    quality.sine = std::max(toneDifference(convert, 1000, rate), toneDifference(convert, 10000, rate));
    quality.edge = std::max(toneDifference(convert, 19000, rate), toneDifference(convert, 20000, rate));
    quality.gain20k = levelAt20kHz(convert, rate);
    return quality;
}

void timeAndMeasure(benchmark::State &state, const Converter &convert, int rate, Quality &quality)
{
    const auto &kick = kicks().front();
    for (auto _ : state)
        benchmark::DoNotOptimize(convert(kick, rate).data());
    if (!quality.measured) // once, on the first run
        quality = qualityOf(convert, rate);
    state.counters["kick_peak_dBFS"] = dBFS(quality.kickPeak);
    state.counters["kick_rms_dBFS"] = dBFS(quality.kickRms);
    state.counters["sine_dBFS"] = dBFS(quality.sine);
    state.counters["edge_dBFS"] = dBFS(quality.edge);
    state.counters["gain_20k_dB"] = quality.gain20k;
}

} // namespace

int main(int argc, char **argv)
{
    static std::vector<Quality> qualities(3 * converters().size());
    auto quality = qualities.begin();
    for (const int rate : {48000, 88200, 96000})
        for (const NamedConverter &converter : converters())
            benchmark::RegisterBenchmark((converter.name + "/" + std::to_string(rate)).c_str(),
                                         [&converter, rate, &measured = *quality++](benchmark::State &state) {
                                             timeAndMeasure(state, converter.convert, rate, measured);
                                         })
                ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
