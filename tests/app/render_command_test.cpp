/*
 * Exercises the render command in-process through runCommand and, in the last test, through the
 * built binary in a shell. Tests check the exit code, the error text and the written WAV bytes:
 * the size, the RIFF tag, a zeroed stretch from byte 44 to 69, and single samples read by
 * sampleAt. Most runs pass "-o -" so that the WAV comes back in the result's out string instead of
 * a file.
 */
#include "render_command.h"

#include "command_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

using namespace quor;
namespace fs = std::filesystem;

namespace {

using Result = CommandResult;

Result render(std::vector<std::string> args) { return runCommand(runRenderCommand, std::move(args)); }

// Reads sample n as a little-endian signed 16-bit value starting at byte 70, two bytes per sample.
// The shift binds tighter than |, so the high byte lands in bits 8 to 15, and the int16 cast wraps
// values of 32768 and up to negatives. Example: bytes 0x01 and 0xC8 give 0xC801 = 51201, which
// reads as -14335.
int sampleAt(const std::string &wav, int n)
{
    const auto low = static_cast<unsigned char>(wav[70 + 2 * n]);
    return static_cast<std::int16_t>(low | static_cast<unsigned char>(wav[71 + 2 * n]) << 8);
}

using RenderCommand = CommandTest;

} // namespace

TEST_F(RenderCommand, RendersTheStartUpKickToAFile)
{
    const auto out = dir / "kick.wav";
    const Result r = render({"-o", out.string(), "--seed", "7"});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string wav = contents(out);
    ASSERT_EQ(wav.size(), 50000u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    // Bytes 44 up to 69 must all be zero, and sampleAt starts reading right after them at byte 70.
    EXPECT_EQ(wav.substr(44, 26), std::string(26, '\0'));
    EXPECT_EQ(sampleAt(wav, 0), -14337);
}

TEST_F(RenderCommand, PresetAndSeedDecideTheBytes)
{
    ControlPositions reversed;
    reversed.reverse = true;
    const auto reversePreset = preset(reversed);
    const Result once = render({reversePreset.string(), "-o", "-", "--seed", "3"});
    ASSERT_EQ(once.code, 0) << once.err;
    EXPECT_EQ(sampleAt(once.out, 0), -12094);
    EXPECT_TRUE(render({reversePreset.string(), "-o", "-", "--seed", "3"}).out == once.out);

    ControlPositions clicking;
    clicking.startClick = clicking.lowPass = true; // the click needs the low-pass
    const auto clickPreset = preset(clicking, "click.bdf");
    const Result a = render({clickPreset.string(), "-o", "-", "--seed", "1"});
    const Result b = render({clickPreset.string(), "-o", "-", "--seed", "2"});
    EXPECT_EQ(a.out.size(), 50000u);
    // With the click on, the seed alone changes the bytes, while the size stays the same.
    EXPECT_TRUE(a.out != b.out);
}

// A short preset is read into a zeroed record: what it does not cover is 0.
TEST_F(RenderCommand, ShortPresetZeroesTheRest)
{
    const auto path = dir / "short.bdf";
    std::ofstream(path, std::ios::binary).write(std::string(8, '\0').data(), 8);
    const Result r = render({path.string(), "-o", "-", "--seed", "1"});
    ASSERT_EQ(r.code, 0);
    // Every slider at 0: full gain, no pitch fall, phase 0 -> the first sample
    // is sin(first increment) × 32000.
    EXPECT_GT(sampleAt(r.out, 0), 0);
    // Strictly between 0 and 32000, because a small positive phase step gives a small positive
    // sine.
    EXPECT_LT(sampleAt(r.out, 0), 32000);
}

TEST_F(RenderCommand, BadInputFailsCleanlyWithoutOutput)
{
    const auto out = dir / "out.wav";
    struct Case {
        std::vector<std::string> args;
        int code;
        const char *message;
    };
    const std::vector<Case> cases{
        {{"-o"}, 2, "needs a value"},
        {{"--bogus", "-o", out.string()}, 2, "unknown option"},
        {{"--seed", "x1", "-o", out.string()}, 2, "invalid seed"},
        {{}, 2, "no output"},
        {{(dir / "missing.bdf").string(), "-o", out.string()}, 1, "FileLoad Error"},
        {{dir.string(), "-o", out.string()}, 1, "FileLoad Error"},
        {{"-o", (dir / "no" / "such" / "dir.wav").string()}, 1, "Cannot write"},
    };
    // Each case must fail with its own code, 2 for command-line mistakes and 1 for files that
    // cannot be read or written. It must name the problem on stderr and leave out.wav unwritten.
    for (const Case &c : cases) {
        const Result r = render(c.args);
        EXPECT_EQ(r.code, c.code) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(out)) << c.message;
    }
    // Nothing at all may remain in dir, so no partial file is left either.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 0);
}

TEST(RenderBinary, WritesToStandardOutputAndKnowsItsVersion)
{
    // QUOR_BINARY is pasted into the string literal, and "-o -" sends the WAV to standard output.
    const CommandResult wav = shellOutput(QUOR_BINARY " render --seed 5 -o -");
    EXPECT_EQ(wav.code, 0);
    EXPECT_EQ(wav.out.size(), 50000u);
    EXPECT_EQ(wav.out.substr(0, 4), "RIFF");

    const CommandResult version = shellOutput(QUOR_BINARY " --version");
    EXPECT_EQ(version.code, 0);
    // rfind from position 0 can only match at the start, so this checks that the output begins
    // with "quor ".
    EXPECT_EQ(version.out.rfind("quor ", 0), 0u) << version.out;
}
