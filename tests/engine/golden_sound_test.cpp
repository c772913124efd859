// Pins the whole sound of one Play: every rendered byte of a dozen settings
// that between them reach every switch, the ends of every range, both effects
// and the start click. Run with QUOR_PRINT_GOLDEN=1 to print a fresh table
// after a deliberate change of the sound.
#include "sound_path.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <span>
#include <string>

namespace {

using quor::ControlPositions;

std::uint64_t fnv1a64(std::span<const std::uint8_t> bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (std::uint8_t b : bytes) {
        hash ^= b;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

// Slots sampled beside the digest, so a failure shows where the sound moved:
// the attack, the body, the echo's reach, the fade and the tail.
constexpr int kProbeSlots[] = {35, 36, 200, 1000, 5000, 12000, 20000, 22500, 24999};
constexpr std::size_t kProbes = std::size(kProbeSlots);

struct GoldenCase {
    const char *name;
    std::function<void(ControlPositions &)> set;
    std::uint32_t seed;
    int clickcount;
    std::uint64_t digest;
    int probes[kProbes];
};

const GoldenCase kCases[] = {
    {"start-up settings", [](ControlPositions &) {}, 1u, 0, 0x72b66b11d174ecc7ULL,
     {-14337, -16553, -13933, -30168, 30995, 17529, 27989, 0, 0}},
    {"second oscillator", [](ControlPositions &p) { p.checkBox5 = true; p.trackBar2 = 16000; }, 7u, 0, 0xc9a4dda00392d2a0ULL,
     {-6505, -6763, -6126, -12638, 19052, 10559, 13938, 0, 0}},
    {"pitch echo", [](ControlPositions &p) { p.checkBox1 = true; }, 1u, 0, 0xbcafe4a988d0dd6dULL,
     {-14337, -16553, -20385, -24801, 30984, 6321, 15195, -27, 2773}},
    {"low-pass", [](ControlPositions &p) { p.checkBox2 = true; }, 1u, 0, 0x8e10c6ec1493085cULL,
     {-14337, -16553, -13479, -29937, 30968, 17515, 27966, 8, 0}},
    {"echo then low-pass", [](ControlPositions &p) { p.checkBox1 = true; p.checkBox2 = true; }, 3u, 0, 0xffddb6733b2dbd27ULL,
     {-14337, -16553, -18747, -24560, 30970, 6280, 15171, -25, 548}},
    {"click at amount 100, decay 0", [](ControlPositions &p) { p.checkBox6 = true; p.checkBox2 = true; p.upDown1 = 100; p.upDown2 = 0; }, 12345u, 0, 0xb972c845e5cece39ULL,
     {-14337, -16553, -9292, 3254, 8455, 8290, 16507, 2444, 3123}},
    {"click carried over", [](ControlPositions &p) { p.checkBox6 = true; p.checkBox2 = true; p.upDown2 = 50; }, 99u, 4000, 0x3934709f3961e17dULL,
     {-11574, -14663, -13760, -29873, 30943, 17489, 27944, 21, 42}},
    {"reverse with X2 at full gain", [](ControlPositions &p) { p.checkBox3 = true; p.checkBox9 = true; p.trackBar2 = 0; }, 1u, 0, 0xf8dccce2022cdb89ULL,
     {-24968, -25117, -32000, -19130, -23375, -4603, -32000, -32000, -32000}},
    {"every range at its minimum", [](ControlPositions &p) { p.trackBar1 = -12600; p.trackBar2 = 0; p.trackBar3 = 0; p.trackBar4 = 0; p.trackBar5 = 0; p.trackBar6 = 0; p.trackBar7 = 0; p.trackBar8 = 0; p.trackBar9 = 0; p.trackBar10 = 0; p.trackBar11 = 0; p.upDown1 = 0; p.upDown2 = 0; }, 5u, 0, 0x3da22b36f2b1e12eULL,
     {-8253, -3987, -31380, -22832, -32000, -4845, -28874, -10243, -12600}},
    {"every range at its maximum", [](ControlPositions &p) { p.trackBar1 = 12600; p.trackBar2 = 32000; p.trackBar3 = 4000; p.trackBar4 = 100; p.trackBar5 = 600; p.trackBar6 = 1000; p.trackBar7 = 4000; p.trackBar8 = 1200; p.trackBar9 = 360; p.trackBar10 = 500; p.trackBar11 = 110; p.upDown1 = 100; p.upDown2 = 50; }, 5u, 0, 0xdf1c0c00b4acf3c0ULL,
     {12600, 12600, 12600, 12600, 12600, 12600, 12600, 12600, 12600}},
    {"second oscillator at its widest, loudest mix", [](ControlPositions &p) { p.checkBox5 = true; p.trackBar2 = 16000; p.trackBar10 = 500; p.trackBar11 = 0; p.trackBar9 = 0; }, 2u, 0, 0xb2e292af079f9267ULL,
     {5058, 9897, -14909, 28448, -6025, 12771, -11435, 0, 0}},
    {"everything on", [](ControlPositions &p) { p.checkBox5 = true; p.checkBox1 = true; p.checkBox2 = true; p.checkBox3 = true; p.checkBox6 = true; p.checkBox9 = true; p.trackBar2 = 8000; p.trackBar1 = -3000; }, 424242u, 17, 0x8f3e5407859d2620ULL,
     {-23871, -24516, -25937, 7941, -11416, -20244, -16064, -16721, -28210}},
    {"long fall, DC offset down", [](ControlPositions &p) { p.trackBar4 = 100; p.trackBar5 = 600; p.trackBar7 = 4000; p.trackBar1 = -12600; p.checkBox2 = true; }, 8u, 0, 0xe9a82758f4d69bc3ULL,
     {-26937, -29153, -25500, -31986, -31986, -31986, -26386, -12600, -12599}},
};

struct Rendered {
    std::uint64_t digest;
    int probes[kProbes];
};

Rendered renderCase(const GoldenCase &c)
{
    ControlPositions positions;
    c.set(positions);
    quor::EngineState state;
    state.parameters = quor::voiceParametersFor(positions);
    state.clickcount = c.clickcount;
    quor::renderPlaySound(state, positions, c.seed);
    Rendered r{fnv1a64(state.wavebuf.fileImage()), {}};
    for (std::size_t i = 0; i < kProbes; ++i)
        r.probes[i] = state.wavebuf.slot(kProbeSlots[i]);
    return r;
}

TEST(GoldenSound, EveryCaseRendersItsStoredBytes)
{
    const bool print = std::getenv("QUOR_PRINT_GOLDEN") != nullptr;
    for (const auto &c : kCases) {
        const Rendered r = renderCase(c);
        if (print) {
            std::printf("    {\"%s\", ..., %uu, %d, 0x%016llxULL, {", c.name, c.seed, c.clickcount,
                        static_cast<unsigned long long>(r.digest));
            for (std::size_t i = 0; i < kProbes; ++i)
                std::printf("%s%d", i ? ", " : "", r.probes[i]);
            std::printf("}},\n");
            continue;
        }
        SCOPED_TRACE(c.name);
        for (std::size_t i = 0; i < kProbes; ++i)
            EXPECT_EQ(r.probes[i], c.probes[i]) << "slot " << kProbeSlots[i];
        EXPECT_EQ(r.digest, c.digest);
    }
}

} // namespace
