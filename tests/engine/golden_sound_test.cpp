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

// FNV-1a over the given bytes: each byte is XORed into the hash before the multiply by the 64-bit
// FNV prime, and that order is what makes this the 1a variant, so swapping the two steps would
// change every stored digest.
std::uint64_t fnv1a64(std::span<const std::uint8_t> bytes)
{
    // The standard 64-bit FNV offset basis; an empty span hashes to exactly this value.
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
// Sizes the probe arrays in both GoldenCase and Rendered, so adding a slot to kProbeSlots needs a
// new value in every case's probe list.
constexpr std::size_t kProbes = std::size(kProbeSlots);

// One pinned Play: a name, a change applied to start-up positions, the seed and clickcount handed
// to renderPlay, and the digest and probe values that render must give.
struct GoldenCase {
    const char *name;
    std::function<void(ControlPositions &)> set;
    std::uint32_t seed;
    int clickcount;
    std::uint64_t digest;
    int probes[kProbes];
};

// Each set lambda touches only the controls it names, leaving the rest at their start-up
// positions. The print mode writes every field except the lambda, which appears as "..." and must
// be carried over by hand.
const GoldenCase kCases[] = {
    {"start-up settings", [](ControlPositions &) {}, 1u, 0, 0x72b66b11d174ecc7ULL,
     {-14337, -16553, -13933, -30168, 30995, 17529, 27989, 0, 0}},
    {"second oscillator", [](ControlPositions &p) { p.osc2On = true; p.gain = 16000; }, 7u, 0, 0xc9a4dda00392d2a0ULL,
     {-6505, -6763, -6126, -12638, 19052, 10559, 13938, 0, 0}},
    {"pitch echo", [](ControlPositions &p) { p.pitchEcho = true; }, 1u, 0, 0xbcafe4a988d0dd6dULL,
     {-14337, -16553, -20385, -24801, 30984, 6321, 15195, -27, 2773}},
    {"low-pass", [](ControlPositions &p) { p.lowPass = true; }, 1u, 0, 0x8e10c6ec1493085cULL,
     {-14337, -16553, -13479, -29937, 30968, 17515, 27966, 8, 0}},
    {"echo then low-pass", [](ControlPositions &p) { p.pitchEcho = true; p.lowPass = true; }, 3u, 0, 0xffddb6733b2dbd27ULL,
     {-14337, -16553, -18747, -24560, 30970, 6280, 15171, -25, 548}},
    {"click at amount 100, decay 0", [](ControlPositions &p) { p.startClick = true; p.lowPass = true; p.clickAmount = 100; p.clickDecay = 0; }, 12345u, 0, 0xb972c845e5cece39ULL,
     {-14337, -16553, -9292, 3254, 8455, 8290, 16507, 2444, 3123}},
    {"click carried over", [](ControlPositions &p) { p.startClick = true; p.lowPass = true; p.clickDecay = 50; }, 99u, 4000, 0x3934709f3961e17dULL,
     {-11574, -14663, -13760, -29873, 30943, 17489, 27944, 21, 42}},
    {"reverse with X2 at full gain", [](ControlPositions &p) { p.reverse = true; p.doubleGain = true; p.gain = 0; }, 1u, 0, 0xf8dccce2022cdb89ULL,
     {-24968, -25117, -32000, -19130, -23375, -4603, -32000, -32000, -32000}},
    {"every range at its minimum", [](ControlPositions &p) { p.dcOffset = -12600; p.gain = 0; p.startPitch = 0; p.middleFall = 0; p.endFall = 0; p.endSegmentEnd = 0; p.middleSegmentEnd = 0; p.startSegmentEnd = 0; p.phase = 0; p.osc2Interval = 0; p.osc2Mix = 0; p.clickAmount = 0; p.clickDecay = 0; }, 5u, 0, 0x3da22b36f2b1e12eULL,
     {-8253, -3987, -31380, -22832, -32000, -4845, -28874, -10243, -12600}},
    {"every range at its maximum", [](ControlPositions &p) { p.dcOffset = 12600; p.gain = 32000; p.startPitch = 4000; p.middleFall = 100; p.endFall = 600; p.endSegmentEnd = 1000; p.middleSegmentEnd = 4000; p.startSegmentEnd = 1200; p.phase = 360; p.osc2Interval = 500; p.osc2Mix = 110; p.clickAmount = 100; p.clickDecay = 50; }, 5u, 0, 0xdf1c0c00b4acf3c0ULL,
     {12600, 12600, 12600, 12600, 12600, 12600, 12600, 12600, 12600}},
    {"second oscillator at its widest, loudest mix", [](ControlPositions &p) { p.osc2On = true; p.gain = 16000; p.osc2Interval = 500; p.osc2Mix = 0; p.phase = 0; }, 2u, 0, 0xb2e292af079f9267ULL,
     {5058, 9897, -14909, 28448, -6025, 12771, -11435, 0, 0}},
    {"everything on", [](ControlPositions &p) { p.osc2On = true; p.pitchEcho = true; p.lowPass = true; p.reverse = true; p.startClick = true; p.doubleGain = true; p.gain = 8000; p.dcOffset = -3000; }, 424242u, 17, 0x8f3e5407859d2620ULL,
     {-23871, -24516, -25937, 7941, -11416, -20244, -16064, -16721, -28210}},
    {"long fall, DC offset down", [](ControlPositions &p) { p.middleFall = 100; p.endFall = 600; p.middleSegmentEnd = 4000; p.dcOffset = -12600; p.lowPass = true; }, 8u, 0, 0xe9a82758f4d69bc3ULL,
     {-26937, -29153, -25500, -31986, -31986, -31986, -26386, -12600, -12599}},
};

struct Rendered {
    std::uint64_t digest;
    int probes[kProbes];
};

// Starts from default-constructed positions on every call, so cases never see each other's
// settings. Only the bytes of fileImage() are hashed, while the probes read slots through slot().
Rendered renderCase(const GoldenCase &c)
{
    ControlPositions positions;
    c.set(positions);
    const auto sound = quor::renderPlay(positions, c.seed, c.clickcount);
    Rendered r{fnv1a64(sound->image.fileImage()), {}};
    for (std::size_t i = 0; i < kProbes; ++i)
        r.probes[i] = sound->image.slot(kProbeSlots[i]);
    return r;
}

TEST(GoldenSound, EveryCaseRendersItsStoredBytes)
{
    // Only whether the variable is set is checked, not its value.
    const bool print = std::getenv("QUOR_PRINT_GOLDEN") != nullptr;
    for (const auto &c : kCases) {
        const Rendered r = renderCase(c);
        if (print) {
            // The seed is printed with a trailing u and the digest as sixteen zero-padded hex
            // digits, so each line matches the form of the entries in kCases.
            std::printf("    {\"%s\", ..., %uu, %d, 0x%016llxULL, {", c.name, c.seed, c.clickcount,
                        static_cast<unsigned long long>(r.digest));
            for (std::size_t i = 0; i < kProbes; ++i)
                std::printf("%s%d", i ? ", " : "", r.probes[i]);
            std::printf("}},\n");
            // Print mode skips every comparison, so a run that prints the table cannot fail.
            continue;
        }
        SCOPED_TRACE(c.name);
        // Probes are compared before the digest so a failure first reports which slots moved; a
        // digest mismatch alone would not say where.
        for (std::size_t i = 0; i < kProbes; ++i)
            EXPECT_EQ(r.probes[i], c.probes[i]) << "slot " << kProbeSlots[i];
        EXPECT_EQ(r.digest, c.digest);
    }
}

} // namespace
