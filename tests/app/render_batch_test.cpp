/*
 * Tests the render command's batch mode, where several presets go to an output folder, and its
 * single-output mode with -o, through runCommand and the CommandTest fixture's folder and preset
 * files. The tests check that a batch output matches the preset's own -o render byte for byte, and
 * that failures are reported one line each while the rest still render. They cover existing files,
 * links, same-named presets and outputs that are presets, as well as format, rate, progress and
 * bad command lines. Exit code 1 marks a failed output, 2 a bad command line.
 */
#include "render_command.h"

#include "command_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

using namespace quor;
namespace fs = std::filesystem;

namespace {

// Runs the render command; showProgress is passed through, and only the progress test sets it.
CommandResult render(std::vector<std::string> args, bool showProgress = false)
{
    return runCommand(runRenderCommand, std::move(args), showProgress);
}

class RenderBatch : public CommandTest {
protected:
    // The paths of three kicks that sound different, then the options.
    std::vector<std::string> threePresets(const std::vector<std::string> &options)
    {
        // Each kick sets different controls so that the three outputs differ; reversed is checked
        // against echo below.
        ControlPositions echo, click, reversed;
        echo.pitchEcho = true;
        click.startClick = click.lowPass = true;
        reversed.reverse = true;
        std::vector<std::string> args{preset(echo, "echo.bdf").string(), preset(click, "click.bdf").string(),
                                      preset(reversed, "reversed.bdf").string()};
        args.insert(args.end(), options.begin(), options.end());
        return args;
    }
};

TEST_F(RenderBatch, EachPresetGivesTheFileItsOwnRenderGives)
{
    // All three go through FLAC at 24 bits and 48000 Hz, so the batch and single paths are
    // compared in a format other than the default.
    auto args = threePresets({"--out-dir", (dir / "out").string(), "--seed", "9", "--format", "flac24", "--rate",
                                "48000"});
    const CommandResult r = render(args);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, ""); // no progress when not asked for

    const auto files = folderContents(dir / "out");
    ASSERT_EQ(files.size(), 3u);
    for (const char *name : {"echo", "click", "reversed"}) {
        SCOPED_TRACE(name);
        const CommandResult one = render({(dir / (std::string(name) + ".bdf")).string(), "-o", "-", "--seed", "9",
                                          "--format", "flac24", "--rate", "48000"});
        ASSERT_EQ(one.code, 0) << one.err;
        EXPECT_EQ(one.out.substr(0, 4), "fLaC");
        // Comparing with == inside EXPECT_TRUE keeps a failure from printing the whole encoded
        // file.
        EXPECT_TRUE(files.at(std::string(name) + ".flac") == one.out);
    }
    // Different bytes here show that each output came from its own preset, not from one render
    // copied three times.
    EXPECT_NE(files.at("echo.flac"), files.at("reversed.flac"));
}

TEST_F(RenderBatch, AnUnreadablePresetIsReportedAndTheRestRendered)
{
    auto args = threePresets({"--out-dir", (dir / "out").string(), "--seed", "1"});
    fs::create_directory(dir / "folder.bdf"); // a preset that cannot be read
    // After these two inserts the order is echo, folder, click, missing, reversed, so the folder's
    // error must be the first line and the missing file's error must follow a newline.
    args.insert(args.begin() + 1, (dir / "folder.bdf").string());
    args.insert(args.begin() + 3, (dir / "missing.bdf").string());

    const CommandResult r = render(args);
    EXPECT_EQ(r.code, 1);
    const std::string folderLine = "quor render: FileLoad Error: " + (dir / "folder.bdf").string() + ": ";
    const std::string missingLine = "quor render: FileLoad Error: " + (dir / "missing.bdf").string() + ": ";
    EXPECT_EQ(r.err.find(folderLine), 0u) << r.err;
    EXPECT_NE(r.err.find("\n" + missingLine), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << "one line per failed preset";

    const auto files = folderContents(dir / "out");
    // Only the three readable presets give files, each a default WAV of 50000 bytes: a 44-byte
    // header and 24978 two-byte samples.
    EXPECT_EQ(files.size(), 3u);
    for (const char *name : {"echo.wav", "click.wav", "reversed.wav"})
        EXPECT_EQ(files.at(name).size(), 50000u) << name;
}

TEST_F(RenderBatch, TheSameBatchTwiceGivesTheSameBytes)
{
    for (const char *format : {"wav16", "wav24", "wav32f", "flac16", "flac24"}) {
        SCOPED_TRACE(format);
        std::map<std::string, std::string> runs[2];
        // Each pass renders into a fresh folder, which is then removed, so the second pass cannot
        // find the first pass's files.
        for (auto &run : runs) {
            auto args = threePresets({"--out-dir", (dir / "out").string(), "--seed", "4", "--format", format,
                                        "--rate", "96000", "--force"});
            ASSERT_EQ(render(args).code, 0);
            run = folderContents(dir / "out");
            fs::remove_all(dir / "out");
        }
        EXPECT_EQ(runs[0].size(), 3u);
        EXPECT_TRUE(runs[0] == runs[1]);
    }
}

TEST_F(RenderBatch, ExistingOutputsAreReplacedOnlyWithForce)
{
    auto args = threePresets({"--out-dir", (dir / "out").string(), "--seed", "2"});
    fs::create_directory(dir / "out");
    std::ofstream(dir / "out" / "click.wav") << "keep me";

    // Exit code 1 comes from click.wav alone; echo.wav is still written beside it.
    const CommandResult refused = render(args);
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find((dir / "out" / "click.wav").string() + " exists"), std::string::npos) << refused.err;
    EXPECT_EQ(contents(dir / "out" / "click.wav"), "keep me");
    EXPECT_EQ(contents(dir / "out" / "echo.wav").size(), 50000u);

    args.push_back("--force");
    const CommandResult forced = render(args);
    EXPECT_EQ(forced.code, 0) << forced.err;
    EXPECT_EQ(contents(dir / "out" / "click.wav").size(), 50000u);
}

TEST_F(RenderBatch, TwoPresetsOfTheSameNameDoNotShareAnOutput)
{
    fs::create_directories(dir / "a");
    fs::create_directories(dir / "b");
    ControlPositions reversed;
    reversed.reverse = true;
    // Both presets are named kick.bdf, so both map to out/kick.wav; the first one named keeps it,
    // and the second, which sounds different, is skipped.
    const auto first = preset({}, "a/kick.bdf");
    const auto second = preset(reversed, "b/kick.bdf");
    const CommandResult r =
        render({first.string(), second.string(), "--out-dir", (dir / "out").string(), "--seed", "1"});
    EXPECT_EQ(r.code, 1);
    // The line names the preset left out, the output, and the preset that has it.
    EXPECT_EQ(r.err, "quor render: " + second.string() + " skipped: " + (dir / "out" / "kick.wav").string() +
                         " is the output of " + first.string() + " already\n");
    // The kept file must be the first preset's own render, sent to standard output with -o -.
    EXPECT_TRUE(contents(dir / "out" / "kick.wav") == render({first.string(), "-o", "-", "--seed", "1"}).out);
}

// Running the same batch again is no error: an output that holds what would
// be written is left as it is. One that differs is still kept and reported.
TEST_F(RenderBatch, AnOutputThatHoldsTheSameBytesIsNoError)
{
    const auto args = threePresets({"--out-dir", (dir / "out").string(), "--seed", "5"});
    ASSERT_EQ(render(args).code, 0);
    const auto first = folderContents(dir / "out");

    const CommandResult again = render(args);
    EXPECT_EQ(again.code, 0);
    EXPECT_EQ(again.err, "");
    EXPECT_TRUE(folderContents(dir / "out") == first);

    // Keeping the size at 50000 means only the content, not the length, tells the two files apart.
    const std::string changed = first.at("echo.wav").substr(0, 49999) + "x"; // same size, one byte off
    std::ofstream(dir / "out" / "echo.wav", std::ios::binary) << changed;
    const CommandResult differing = render(args);
    EXPECT_EQ(differing.code, 1);
    EXPECT_EQ(differing.err, "quor render: " + (dir / "out" / "echo.wav").string() + " exists (--force replaces it)\n");
    EXPECT_EQ(contents(dir / "out" / "echo.wav"), changed);
}

// A link in the output folder is the folder's entry: --force replaces the link
// by the new file and never writes where it points. -o writes through a link
// to a file, as Save to Wav does, keeping the link.
TEST_F(RenderBatch, ALinkInTheOutputFolderIsReplacedNotFollowed)
{
    const std::string kick = preset({}).string();
    const CommandResult wav = render({kick, "-o", "-", "--seed", "1"});
    fs::create_directories(dir / "out");
    fs::create_directories(dir / "elsewhere");
    const fs::path precious = dir / "elsewhere" / "precious.txt";
    struct Case {
        const char *name;
        std::vector<std::string> args;
        bool throughTheLink;
    };
    for (const Case &c : {Case{"--out-dir --force", {kick, "--out-dir", (dir / "out").string(), "--force"}, false},
                          Case{"-o", {kick, "-o", (dir / "out" / "kick.wav").string()}, true}}) {
        SCOPED_TRACE(c.name);
        // precious is rewritten and the link made anew for each case, since the -o case writes the
        // render into precious through the link.
        std::ofstream(precious) << "precious";
        // create_symlink fails on an existing path, so the entry left by the previous case is
        // removed first.
        fs::remove(dir / "out" / "kick.wav");
        fs::create_symlink("../elsewhere/precious.txt", dir / "out" / "kick.wav");
        auto args = c.args;
        args.insert(args.end(), {"--seed", "1"});
        const CommandResult r = render(args);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(fs::is_symlink(dir / "out" / "kick.wav"), c.throughTheLink);
        EXPECT_TRUE(contents(dir / "out" / "kick.wav") == wav.out);
        // Through the link, precious holds the WAV instead; when the link is replaced, precious
        // keeps its text.
        EXPECT_EQ(contents(precious) == "precious", !c.throughTheLink);
        // elsewhere must still hold only precious.txt, so no file was made beside the link's
        // target while writing.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir / "elsewhere"), {}), 1) << "no temporary file there";
    }
}

// An output that is one of the presets read - by name, through a link or a
// second hard link - is refused before anything is written, --force or not;
// the other presets are still rendered.
TEST_F(RenderBatch, AnOutputThatIsOneOfThePresetsIsRefused)
{
    fs::create_directories(dir / "same");
    ControlPositions reversed;
    reversed.reverse = true;
    const auto kick = preset({}, "same/kick.bdf");
    // Named snare.wav, this preset sits exactly where --out-dir would write its output, stem plus
    // .wav, in the same folder.
    const auto snare = preset(reversed, "same/snare.wav"); // a preset with a sound's name
    const std::string snareBytes = contents(snare);
    fs::create_symlink("snare.wav", dir / "same" / "link.bdf");
    // hard.bdf shares snare.wav's file, so reading it and writing snare.wav would overwrite the
    // preset being read.
    fs::create_hard_link(snare, dir / "same" / "hard.bdf");
    struct Case {
        const char *name;
        std::vector<std::string> args;
        fs::path refused;
    };
    const Case cases[] = {
        {"--out-dir", {kick.string(), snare.string(), "--out-dir", (dir / "same").string(), "--force"}, snare},
        {"-o the preset", {snare.string(), "-o", snare.string()}, snare},
        {"-o a link to it", {snare.string(), "-o", (dir / "same" / "link.bdf").string()}, dir / "same" / "link.bdf"},
        {"-o a hard link", {(dir / "same" / "hard.bdf").string(), "-o", snare.string()}, snare},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto args = c.args;
        args.insert(args.end(), {"--seed", "1"});
        const CommandResult r = render(args);
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find("quor render: " + c.refused.string() + " not written: it is the preset "),
                  std::string::npos)
            << r.err;
        // The preset's bytes and the link must survive every case, --force included.
        EXPECT_EQ(contents(snare), snareBytes);
        EXPECT_TRUE(fs::is_symlink(dir / "same" / "link.bdf"));
    }
    // kick.wav is written only by the first case, which renders the kick beside the refused snare.
    EXPECT_EQ(contents(dir / "same" / "kick.wav").size(), 50000u) << "the other preset is rendered";
}

TEST_F(RenderBatch, ProgressCountsTheKicksWhenAskedFor)
{
    auto args = threePresets({"--out-dir", (dir / "out").string(), "--seed", "1"});
    const CommandResult r = render(args, true);
    EXPECT_EQ(r.code, 0);
    // Each count follows a carriage return, redrawing one line, and the last count is ended with a
    // newline.
    for (const char *step : {"\rquor render: 1 of 3", "\rquor render: 2 of 3", "\rquor render: 3 of 3\n"})
        EXPECT_NE(r.err.find(step), std::string::npos) << step;
}

TEST_F(RenderBatch, AnOutputFolderThatCannotBeMadeIsReported)
{
    const std::string kick = preset({}).string();
    // kick is a file, so no folder can be made under it.
    const CommandResult r = render({kick, "--out-dir", kick + "/kicks", "--seed", "1"});
    EXPECT_EQ(r.code, 1);
    // rfind from position 0 checks that the error starts with this text; the reason follows the
    // colon.
    EXPECT_EQ(r.err.rfind("quor render: cannot create " + kick + "/kicks: ", 0), 0u) << r.err;
}

// The format comes from --format, else from the output's name; the default
// stays the program's own 16-bit WAV.
TEST_F(RenderBatch, TheFormatFollowsTheOptionOrTheName)
{
    // With no preset given, the render still writes a 50000-byte WAV to standard output, used
    // below as the expected default file.
    const std::string wav = render({"-o", "-", "--seed", "3"}).out;
    ASSERT_EQ(wav.size(), 50000u);
    const struct {
        std::vector<std::string> args;
        const char *magic;
        std::size_t size; // 0: any
    } cases[] = {
        {{"-o", (dir / "k.flac").string()}, "fLaC", 0},
        {{"-o", (dir / "K.FLAC").string()}, "fLaC", 0},
        {{"-o", (dir / "k.wav").string()}, "RIFF", 50000},
        {{"-o", (dir / "k").string()}, "RIFF", 50000},
        {{"-o", (dir / "k.flac").string(), "--format", "wav16"}, "RIFF", 50000},
        {{"-o", (dir / "k.wav").string(), "--format", "flac16"}, "fLaC", 0},
        {{"-o", (dir / "k.wav").string(), "--format", "wav24"}, "RIFF", 44 + 3 * 24978},
        {{"-o", (dir / "k.wav").string(), "--rate", "88200"}, "RIFF", 44 + 2 * 49956},
    };
    // The sizes follow from 24978 samples at the default rate: 24-bit takes 44 + 3 × 24978 = 74978
    // bytes, and 88200 Hz doubles the samples to 49956, giving 44 + 2 × 49956 = 99956 bytes.
    // K.FLAC shows that the name's extension is matched in any case.
    for (const auto &c : cases) {
        auto args = c.args;
        for (const char *a : {"--seed", "3"})
            args.emplace_back(a);
        SCOPED_TRACE(testing::PrintToString(args));
        const CommandResult r = render(args);
        ASSERT_EQ(r.code, 0) << r.err;
        // args[1] is the -o path in every case.
        const std::string file = contents(args[1]);
        EXPECT_EQ(file.substr(0, 4), c.magic);
        if (c.size) {
            EXPECT_EQ(file.size(), c.size);
        }
        // Only a 50000-byte output is the default 16-bit WAV at the default rate, so only that
        // output must match the standard output render byte for byte.
        if (c.size == 50000) {
            EXPECT_TRUE(file == wav);
        }
        // Removed so the next case cannot read a file left from this one.
        fs::remove(args[1]);
    }
}

TEST_F(RenderBatch, BadCommandLinesWriteNothing)
{
    const std::string kick = preset({}).string();
    const std::string out = (dir / "out").string();
    const struct {
        std::vector<std::string> args;
        const char *message;
    } cases[] = {
        {{kick, "-o", (dir / "k.wav").string(), "--out-dir", out}, "exclude each other"},
        {{"--out-dir", out}, "needs at least one preset"},
        {{kick, kick, "-o", (dir / "k.wav").string()}, "more than one preset"},
        {{kick, "--out-dir", out, "--format", "mp3"}, "unknown format 'mp3'"},
        {{kick, "--out-dir", out, "--rate", "22050"}, "unsupported rate '22050'"},
        {{kick, "--out-dir", out, "--rate", "fast"}, "invalid rate 'fast'"},
        {{kick, "--out-dir"}, "needs a value"},
    };
    for (const auto &c : cases) {
        const CommandResult r = render(c.args);
        // Exit code 2 separates a bad command line from the 1 of a failed render.
        EXPECT_EQ(r.code, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // The folder holds only the preset, so no case made an output folder or k.wav.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1) << "only the preset";
}

} // namespace
