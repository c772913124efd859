/*
 * Tests the vary command, which writes numbered variations of a base preset into a folder and,
 * with --render, a sound file beside each one. The VaryCommand fixture saves a base preset named
 * deep.bdf and keeps its controls in base. varyInto runs vary on that base with 12 variations,
 * amount 30 and seed 77, writing into a given folder, with extra arguments appended. The tests
 * cover repeatability for a seed, staying in range around the base, how existing files and links
 * are treated with and without --force, usage errors, and pinning every variation to a note with
 * --note or --keep-note.
 */
#include "vary_command.h"

#include "command_test_support.h"
#include "musical_notes.h"
#include "render_command.h"
#include "rendered_file.h"
#include "settled_pitch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>

using namespace quor;
namespace fs = std::filesystem;

namespace {

CommandResult vary(std::vector<std::string> args) { return runCommand(runVaryCommand, std::move(args)); }

class VaryCommand : public CommandTest {
protected:
    void SetUp() override
    {
        // The parent setup runs before the base preset is saved with preset().
        CommandTest::SetUp();
        ControlPositions deep;
        deep.startPitch = 2500;
        deep.lowPass = true;
        // The controls are kept so that tests can compare each variation's preset against them.
        base = deep;
        basePreset = preset(deep, "deep.bdf").string();
    }

    CommandResult varyInto(const fs::path &folder, std::vector<std::string> extra)
    {
        std::vector<std::string> args{basePreset, "--count", "12", "--amount", "30", "--seed", "77", "--out-dir",
                                      folder.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return vary(args);
    }

    ControlPositions base;
    std::string basePreset;
};

TEST_F(VaryCommand, TheSameArgumentsGiveTheSameFiles)
{
    const CommandResult first = varyInto(dir / "a", {"--render", "--format", "flac16"});
    ASSERT_EQ(first.code, 0) << first.err;
    ASSERT_EQ(varyInto(dir / "b", {"--render", "--format", "flac16"}).code, 0);
    const auto a = folderContents(dir / "a");
    // 12 presets and 12 .flac sounds.
    EXPECT_EQ(a.size(), 24u);
    EXPECT_TRUE(a == folderContents(dir / "b"));
    // With a count of 12, names are the stem, a dash and a three-digit number.
    for (const char *name : {"deep-001.bdf", "deep-001.flac", "deep-012.bdf", "deep-012.flac"})
        EXPECT_EQ(a.count(name), 1u) << name;

    // Each sound is its preset's, rendered with the same seed.
    const auto sound = renderedFile(dir / "a" / "deep-007.bdf", {SampleFormat::flac16, 44100}, 77);
    EXPECT_TRUE(a.at("deep-007.flac") == std::string(sound.begin(), sound.end()));

    ASSERT_EQ(vary({basePreset, "--count", "12", "--amount", "30", "--seed", "78", "--out-dir", (dir / "c").string()})
                  .code,
              0);
    // Seed 78 gives a different first preset.
    EXPECT_NE(a.at("deep-001.bdf"), contents(dir / "c" / "deep-001.bdf"));
}

TEST_F(VaryCommand, PresetsStayInRangeAroundTheBase)
{
    ASSERT_EQ(varyInto(dir / "out", {}).code, 0);
    int differing = 0;
    for (int n = 1; n <= 12; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "deep-%03d.bdf", n);
        const ControlPositions p = positionsOfPreset(dir / "out" / name);
        // The bool adds as 0 or 1, counting the presets that compare unequal to the base.
        differing += p != base;
        for (const auto &control : kControls) {
            EXPECT_GE(p[control.id], control.range.min) << name << " " << control.name;
            EXPECT_LE(p[control.id], control.range.max) << name << " " << control.name;
            // 30 % of the range at most, on either side.
            if (control.kind != ControlKind::toggle) {
                // This is the 30 % bound in integers, with no division. For a range of 0 to 1000,
                // a step of 300 passes (30000 ≤ 30000) and a step of 301 fails.
                EXPECT_LE(std::abs(p[control.id] - base[control.id]) * 100,
                          30 * (control.range.max - control.range.min))
                    << name << " " << control.name;
            }
        }
        // A variation may turn the click on only together with the low-pass.
        EXPECT_TRUE(!p.startClick || p.lowPass) << name;
    }
    // At amount 30, every one of the 12 presets differs from the base.
    EXPECT_EQ(differing, 12);
}

// More variations of the same seed keep the first ones, and an existing
// preset is kept unless --force: the others are still written.
TEST_F(VaryCommand, MoreVariationsKeepTheFirstOnesAndExistingFilesNeedForce)
{
    // A count of 1000 widens the numbers to four digits, so deep-0005 here is the same variation
    // as deep-005 in the 12-file run.
    ASSERT_EQ(varyInto(dir / "few", {}).code, 0);
    const auto few = folderContents(dir / "few");
    fs::create_directories(dir / "many");
    std::ofstream(dir / "many" / "deep-0005.bdf") << "mine";
    const auto many = [&](bool force) {
        std::vector<std::string> args{basePreset, "--count",  "1000", "--amount", "30",
                                      "--seed",   "77",       "--out-dir", (dir / "many").string()};
        if (force)
            args.push_back("--force");
        return vary(args);
    };

    const CommandResult refused = many(false);
    EXPECT_EQ(refused.code, 1);
    // The existing file makes the run fail with code 1 and a message naming that file, and the
    // file is left untouched.
    EXPECT_NE(refused.err.find("deep-0005.bdf exists"), std::string::npos) << refused.err;
    EXPECT_EQ(contents(dir / "many" / "deep-0005.bdf"), "mine");
    // The first variations of a run of 1000 match the 12 made with the same seed. The rest, up to
    // deep-1000, are still written.
    EXPECT_EQ(contents(dir / "many" / "deep-0012.bdf"), few.at("deep-012.bdf"));
    EXPECT_TRUE(fs::exists(dir / "many" / "deep-1000.bdf"));

    EXPECT_EQ(many(true).code, 0);
    // With --force, the file is replaced by the variation's own preset.
    EXPECT_EQ(contents(dir / "many" / "deep-0005.bdf"), few.at("deep-005.bdf"));
}

// The two examples of docs/command-line.md, one after the other: the second finds the
// presets of the first, the same bytes, and adds their sounds.
TEST_F(VaryCommand, RenderingAfterwardsAddsTheSounds)
{
    ASSERT_EQ(varyInto(dir / "out", {}).code, 0);
    const auto presets = folderContents(dir / "out");
    // The second run finds presets identical to the ones it would write, so it reports nothing and
    // only adds the sounds.
    const CommandResult r = varyInto(dir / "out", {"--render", "--format", "wav24"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "");
    const auto files = folderContents(dir / "out");
    EXPECT_EQ(files.size(), 24u);
    ASSERT_EQ(varyInto(dir / "fresh", {"--render", "--format", "wav24"}).code, 0);
    // Writing presets first and sounds afterwards must end up byte for byte like a single run with
    // --render.
    EXPECT_TRUE(files == folderContents(dir / "fresh"));
}

// A variation's preset and sound are written or kept each on its own: a file
// that differs is kept and reported, the other one still written, and the
// sound is always the variation's own.
TEST_F(VaryCommand, EachFileOfAVariationIsWrittenOnItsOwn)
{
    ASSERT_EQ(varyInto(dir / "fresh", {"--render"}).code, 0);
    const auto fresh = folderContents(dir / "fresh");
    fs::create_directories(dir / "out");
    std::ofstream(dir / "out" / "deep-003.bdf") << "mine";
    std::ofstream(dir / "out" / "deep-005.wav") << "mine too";

    const CommandResult r = varyInto(dir / "out", {"--render"});
    EXPECT_EQ(r.code, 1);
    // Each kept file gets its own line, in this order and in this exact wording.
    EXPECT_EQ(r.err, "quor vary: " + (dir / "out" / "deep-003.bdf").string() + " exists (--force replaces it)\n" +
                         "quor vary: " + (dir / "out" / "deep-005.wav").string() + " exists (--force replaces it)\n");
    // Everything else matches the fresh run, including deep-003.wav beside the kept deep-003.bdf,
    // and deep-005.bdf beside the kept sound.
    auto expected = fresh;
    expected["deep-003.bdf"] = "mine";
    expected["deep-005.wav"] = "mine too";
    EXPECT_TRUE(folderContents(dir / "out") == expected);
}

// With --force, a link in the folder gives way to the new file; what it
// points to is never written.
TEST_F(VaryCommand, ForceReplacesLinksNotWhatTheyPointTo)
{
    ASSERT_EQ(varyInto(dir / "fresh", {"--render"}).code, 0);
    const auto fresh = folderContents(dir / "fresh");
    fs::create_directories(dir / "out");
    fs::create_directories(dir / "elsewhere");
    for (const char *name : {"deep-001.bdf", "deep-001.wav"}) {
        std::ofstream(dir / "elsewhere" / name) << "precious";
        // Relative links from out to files in elsewhere, one for the preset and one for the sound.
        fs::create_symlink(fs::path("..") / "elsewhere" / name, dir / "out" / name);
    }
    const CommandResult r = varyInto(dir / "out", {"--render", "--force"});
    EXPECT_EQ(r.code, 0) << r.err;
    // The links are gone, and regular files holding the fresh run's bytes take their place.
    EXPECT_TRUE(folderContents(dir / "out") == fresh);
    EXPECT_FALSE(fs::is_symlink(dir / "out" / "deep-001.bdf"));
    EXPECT_FALSE(fs::is_symlink(dir / "out" / "deep-001.wav"));
    const auto elsewhere = folderContents(dir / "elsewhere");
    EXPECT_EQ(elsewhere.size(), 2u);
    for (const auto &[name, bytes] : elsewhere)
        EXPECT_EQ(bytes, "precious") << name;
}

TEST_F(VaryCommand, AmountZeroCopiesTheBase)
{
    ASSERT_EQ(vary({basePreset, "--count", "2", "--amount", "0", "--seed", "1", "--out-dir", (dir / "o").string()})
                  .code,
              0);
    // Amount 0 gives variations equal to the base in every control.
    EXPECT_EQ(positionsOfPreset(dir / "o" / "deep-002.bdf"), base);
}

TEST_F(VaryCommand, BadCommandLinesWriteNothing)
{
    const std::string out = (dir / "out").string();
    const struct {
        std::vector<std::string> args;
        int code;
        const char *message;
    } cases[] = {
        {{"--count", "2", "--amount", "5", "--seed", "1", "--out-dir", out}, 2, "no base preset"},
        {{basePreset, "--amount", "5", "--seed", "1", "--out-dir", out}, 2, "--count is missing"},
        {{basePreset, "--count", "2", "--seed", "1", "--out-dir", out}, 2, "--amount is missing"},
        {{basePreset, "--count", "2", "--amount", "5", "--out-dir", out}, 2, "--seed is missing"},
        {{basePreset, "--count", "2", "--amount", "5", "--seed", "1"}, 2, "--out-dir is missing"},
        {{basePreset, "--count", "0", "--amount", "5", "--seed", "1", "--out-dir", out}, 2, "invalid count '0'"},
        {{basePreset, "--count", "2", "--amount", "101", "--seed", "1", "--out-dir", out}, 2, "invalid amount"},
        {{basePreset, "--count", "2", "--amount", "5", "--seed", "1", "--out-dir", out, "--format", "wav24"},
         2,
         "need --render"},
        {{basePreset, basePreset, "--count", "2", "--amount", "5", "--seed", "1", "--out-dir", out},
         2,
         "more than one base"},
        {{basePreset, "--count", "2", "--amount", "5", "--seed", "1", "--out-dir", out, "--note", "A1", "--keep-note"},
         2,
         "--note and --keep-note exclude each other"},
        {{basePreset, "--count", "2", "--amount", "5", "--seed", "1", "--out-dir", out, "--note", "H2"},
         2,
         "invalid note 'H2'"},
        {{(dir / "missing.bdf").string(), "--count", "2", "--amount", "5", "--seed", "1", "--out-dir", out},
         1,
         "FileLoad Error"},
    };
    for (const auto &c : cases) {
        const CommandResult r = vary(c.args);
        EXPECT_EQ(r.code, c.code) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // No case may create the output folder, not even the case that fails on a missing base file.
    EXPECT_FALSE(fs::exists(out));
}

// Each variation of --note settles on the note, its other controls those of
// the same variation without it; --keep-note keeps the note the base settles
// on. The presets say so, and so do their rendered kicks.
TEST_F(VaryCommand, ANoteSetsOnlyTuneSoEveryVariationSettlesOnIt)
{
    // A kick that settles within the notes, between two of them, so that
    // keeping its note is no accident.
    base = ControlPositions{};
    base.endSegmentEnd = 500;
    base.endFall = 150;
    base.tune = -150;
    basePreset = preset(base, "deep.bdf").string();
    // The MIDI note the base settles on; the test requires it to be at least 0.
    const int own = settledPitch(base).midiNote;
    ASSERT_GE(own, 0);
    // A run without any note, used to compare each noted preset with the same variation left free.
    ASSERT_EQ(varyInto(dir / "free", {}).code, 0);
    struct Case {
        std::vector<std::string> extra;
        int note;
    };
    // Two cases: a note two semitones above the base's own note, and --keep-note, which must land
    // on the base's own note.
    for (const Case &c : {Case{{"--note", noteName(own + 2)}, own + 2}, Case{{"--keep-note"}, own}}) {
        const std::string shown = ::testing::PrintToString(c.extra);
        // The folder is cleared between cases, so the second run does not find the first run's
        // presets as existing files.
        fs::remove_all(dir / "noted");
        const CommandResult r = varyInto(dir / "noted", c.extra);
        ASSERT_EQ(r.code, 0) << shown << ": " << r.err;
        EXPECT_EQ(r.err, "") << shown;
        for (int n = 1; n <= 12; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "deep-%03d.bdf", n);
            const ControlPositions noted = positionsOfPreset(dir / "noted" / name);
            ControlPositions free = positionsOfPreset(dir / "free" / name);
            const SettledPitch pitch = settledPitch(noted);
            EXPECT_EQ(pitch.midiNote, c.note) << shown << " " << name;
            // Within 1 cent of the note, not merely nearest to it.
            EXPECT_LT(std::abs(pitch.cents), 1.0) << shown << " " << name;
            free.tune = noted.tune;
            // Copying Tune across makes the free preset equal to the noted one, so Tune is the
            // only control the note changes.
            EXPECT_EQ(noted, free) << shown << " " << name;
        }
    }
    // The sound is the preset's: rendered, it matches a render of the file.
    ASSERT_EQ(varyInto(dir / "sounds", {"--keep-note", "--render"}).code, 0);
    ASSERT_EQ(runCommand(runRenderCommand, {(dir / "sounds" / "deep-003.bdf").string(), "-o",
                                           (dir / "again.wav").string(), "--seed", "77"})
                  .code,
              0);
    // The rendered sound must equal what the render command makes from the saved preset with the
    // same seed.
    EXPECT_EQ(contents(dir / "sounds" / "deep-003.wav"), contents(dir / "again.wav"));
}

// A note beyond Tune's reach (the base settles far below G9): each preset
// gets the end of the range towards it, a warning names the file, and every
// preset is still written.
TEST_F(VaryCommand, ANoteBeyondTunesReachStopsAtTheEndOfTheRange)
{
    ASSERT_LT(settledPitch(base).midiNote, 127 - 48 - 12);
    const ControlRange range = controlSpec(ControlId::tune).range;
    const CommandResult r = varyInto(dir / "out", {"--note", "G9"});
    EXPECT_EQ(r.code, 0) << r.err;
    for (int n = 1; n <= 12; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "deep-%03d.bdf", n);
        // Every preset's Tune is set to the top of its range, since G9 lies beyond what Tune can
        // reach.
        EXPECT_EQ(positionsOfPreset(dir / "out" / name).tune, range.max) << name;
        // One warning per preset, naming its file and the note.
        EXPECT_NE(r.err.find(std::string("quor vary: ") + name + ": G9 needs a Tune of "), std::string::npos) << r.err;
    }
    // The warning ends by giving the Tune that was set.
    EXPECT_NE(r.err.find("; Tune set to " + std::to_string(range.max) + "\n"), std::string::npos) << r.err;
}

TEST(QuorBinary, HelpListsEveryCommand)
{
    const CommandResult help = shellOutput(QUOR_BINARY " --help");
    EXPECT_EQ(help.code, 0);
    // The help text must mention each command's usage and the shared options.
    for (const char *usage : {"quor render [PRESET.bdf] -o OUT", "--out-dir DIR", "quor vary BASE.bdf", "--format F",
                              "--rate HZ", "--force"})
        EXPECT_NE(help.out.find(usage), std::string::npos) << usage;
}

} // namespace
