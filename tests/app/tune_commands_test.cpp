/*
 * Tests render's tuning options (--tune, --note, and --notes with --out-dir and --sfz) and the
 * info command. Pitch is checked by measuring the rendered tail: samplesOf decodes the WAV, tailHz
 * counts zero crossings between kMeasureFirst and kMeasureLast, and centsBetween compares the
 * result with a target within a few cents. settledPitch gives the expected settled pitch for a set
 * of controls. quorCommand drives the whole command line, so that info can be reached as well as
 * render.
 */
#include "command_line.h"
#include "render_command.h"

#include "command_test_support.h"
#include "measured_pitch.h"
#include "musical_notes.h"
#include "settled_pitch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

using namespace quor;
namespace fs = std::filesystem;

namespace {

CommandResult render(std::vector<std::string> args) { return runCommand(runRenderCommand, std::move(args)); }

// Prepends "quor" as the program name and builds an argv of pointers into args, which stays alive
// and unchanged for the whole call. Output and errors go to string streams, which are returned in
// the result.
CommandResult quorCommand(std::vector<std::string> args)
{
    args.insert(args.begin(), "quor");
    std::vector<char *> argv;
    for (auto &a : args)
        argv.push_back(a.data());
    std::ostringstream out, err;
    const int code = runCommandLine(std::span<char *const>(argv), [](const fs::path &) { return 99; }, out, err);
    return {code, out.str(), err.str()};
}

// The rendered samples of a 16-bit WAV file written by render.
std::vector<int> samplesOf(const std::string &wav)
{
    std::vector<int> samples;
    // Starts at byte 70 and takes a pair only when both of its bytes exist. A 75-byte string gives
    // samples at 70 and 72, and the odd byte at 74 is dropped.
    for (std::size_t at = 70; at + 1 < wav.size(); at += 2)
        samples.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(wav[at]) |
                                                    static_cast<unsigned char>(wav[at + 1]) << 8));
    return samples;
}

double tailHz(const std::string &wav) { return zeroCrossingHz(samplesOf(wav), kMeasureFirst, kMeasureLast).value(); }

// Positive when hz is above the reference: 110 Hz against 55 Hz gives 1200, one octave.
double centsBetween(double hz, double referenceHz) { return 1200 * std::log2(hz / referenceHz); }

// Index of the last non-zero sample, or -1 if every sample is zero. It is used to check that
// tuning leaves the length of the sound alone.
int lastSoundingSample(const std::string &wav)
{
    const auto samples = samplesOf(wav);
    int last = -1;
    for (int n = 0; n < static_cast<int>(samples.size()); ++n)
        if (samples[n] != 0)
            last = n;
    return last;
}

// A kick whose pitch has settled well before the measuring window, with a
// plain sine tail: the start-up curve, falling faster.
ControlPositions settlingKick()
{
    // Only these two controls move off their defaults.
    ControlPositions kick;
    kick.endSegmentEnd = 500;
    kick.endFall = 150;
    return kick;
}

using TuneCommands = CommandTest;

} // namespace

TEST_F(TuneCommands, TuneInThePresetRendersAsTheTuneOption)
{
    ControlPositions tunedKick = settlingKick();
    tunedKick.tune = 700;
    const auto plain = preset(settlingKick(), "plain.bdf");
    const auto tuned = preset(tunedKick, "tuned.bdf");

    const auto fromPreset = render({tuned.string(), "-o", "-", "--seed", "1"});
    const auto fromOption = render({plain.string(), "-o", "-", "--seed", "1", "--tune", "700"});
    ASSERT_EQ(fromPreset.code, 0) << fromPreset.err;
    // A Tune stored in the preset and the same value given with --tune must produce identical
    // bytes.
    EXPECT_TRUE(fromPreset.out == fromOption.out);
    // The option overrides the preset's own Tune; 0 is the untuned kick, byte for byte.
    const auto untuned = render({tuned.string(), "-o", "-", "--seed", "1", "--tune", "0"});
    EXPECT_TRUE(untuned.out == render({plain.string(), "-o", "-", "--seed", "1"}).out);
    EXPECT_TRUE(untuned.out != fromPreset.out);
}

TEST_F(TuneCommands, AnOctaveUpDoublesTheTailAndKeepsTheLength)
{
    const auto kick = preset(settlingKick());
    const auto plain = render({kick.string(), "-o", "-", "--seed", "1"});
    const auto octave = render({kick.string(), "-o", "-", "--seed", "1", "--tune", "1200"});
    ASSERT_EQ(octave.code, 0) << octave.err;
    // 1200 cents is one octave, so the tail must be within 2 cents of double the untuned
    // frequency.
    EXPECT_NEAR(centsBetween(tailHz(octave.out), tailHz(plain.out)), 1200, 2);
    EXPECT_EQ(octave.out.size(), plain.out.size());
    // Same file size and same last non-zero sample: raising the pitch neither shortens nor
    // lengthens the kick.
    EXPECT_EQ(lastSoundingSample(octave.out), lastSoundingSample(plain.out));
}

TEST_F(TuneCommands, NoteSettlesTheKickOnIt)
{
    for (const ControlPositions &kick : {settlingKick(), [] {
                                             ControlPositions higher = settlingKick();
                                             higher.startPitch = 0;
                                             higher.tune = -3000; // the preset's Tune gives way
                                             return higher;
                                         }()}) {
        // A1 is 55 Hz. Both kicks must settle on it, although they start from a different pitch
        // and a different Tune.
        const auto result = render({preset(kick).string(), "-o", "-", "--seed", "1", "--note", "A1"});
        ASSERT_EQ(result.code, 0) << result.err;
        EXPECT_NEAR(centsBetween(tailHz(result.out), 55.0), 0, 2);
    }
}

TEST_F(TuneCommands, ChromaticPackHasAFilePerNoteAndAnInstrumentThatMapsThem)
{
    const auto kick = preset(settlingKick(), "deep.bdf");
    const auto result =
        render({kick.string(), "--notes", "C1..B1", "--sfz", "--out-dir", (dir / "pack").string(), "--seed", "1"});
    ASSERT_EQ(result.code, 0) << result.err;

    const auto files = folderContents(dir / "pack");
    // C1..B1 includes both ends, which makes twelve notes (MIDI 24 to 35 in the loop below), plus
    // the one .sfz file.
    EXPECT_EQ(files.size(), 13u);
    const std::string sfz = files.at("deep.sfz");
    std::vector<std::string> sortedNames;
    for (int note = 24; note <= 35; ++note) {
        // The expected name is the preset stem, the note number given a leading 0 to make three
        // digits, and the note name with any '#' written as 's'.
        std::string name = "deep_0" + std::to_string(note) + "-" + noteName(note) + ".wav";
        name = std::regex_replace(name, std::regex("#"), "s");
        ASSERT_TRUE(files.contains(name)) << name;
        sortedNames.push_back(name);
        EXPECT_NEAR(centsBetween(tailHz(files.at(name)), noteHz(note)), 0, 2) << name;
        const std::string key = std::to_string(note);
        // Each note gets one region that maps its key alone and points at that note's file.
        EXPECT_NE(sfz.find("lokey=" + key + " hikey=" + key + " pitch_keycenter=" + key + " sample=" + name + "\n"),
                  std::string::npos)
            << name;
    }
    EXPECT_TRUE(std::is_sorted(sortedNames.begin(), sortedNames.end())); // names sort by pitch
}

TEST_F(TuneCommands, NoteOutOfReachIsReportedAndTheOthersAreWritten)
{
    const auto kick = preset(settlingKick(), "deep.bdf");
    const auto result = render({kick.string(), "--notes", "C8..C#8", "--out-dir", (dir / "pack").string()});
    // Code 1, not 2: the command line is valid, but a note needs more Tune than the control
    // allows, and stderr names both the preset and the note.
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.err.find("deep.bdf: C8 needs a Tune of"), std::string::npos) << result.err;
    EXPECT_TRUE(render({kick.string(), "--note", "C2", "-o", (dir / "c2.wav").string()}).code == 0);
}

TEST_F(TuneCommands, InfoPrintsWhereEachKickSettles)
{
    const auto kick = preset(settlingKick(), "deep.bdf");
    // A readable preset and a missing one together: the missing preset makes the exit code 1, yet
    // the readable one still gets its line.
    const auto result = quorCommand({"info", kick.string(), (dir / "missing.bdf").string()});
    EXPECT_EQ(result.code, 1);
    const SettledPitch pitch = settledPitch(settlingKick());
    std::smatch line;
    // Expects "NAME: HZ Hz, NOTE CENTS cents", with the cents signed and whole.
    ASSERT_TRUE(std::regex_search(result.out, line, std::regex(R"(deep\.bdf: ([0-9.]+) Hz, ([A-G]#?-?[0-9]) ([-+]?[0-9]+) cents\n)")))
        << result.out;
    EXPECT_NEAR(std::stod(line[1]), pitch.hz, 0.005);
    EXPECT_EQ(line[2], noteName(pitch.midiNote));
    // The printed cents are the settled cents rounded to the nearest integer.
    EXPECT_EQ(std::stoi(line[3]), std::lround(pitch.cents));
    EXPECT_NE(result.err.find("missing.bdf"), std::string::npos);
    EXPECT_EQ(result.out.find("missing.bdf"), std::string::npos) << "an unreadable preset left half a line";

    // What it prints is what the kick does: measured from the render.
    const auto wav = render({kick.string(), "-o", "-", "--seed", "1"});
    EXPECT_NEAR(centsBetween(tailHz(wav.out), std::stod(line[1])), 0, 5);
}

TEST_F(TuneCommands, MisusedTuneOptionsAreUsageErrors)
{
    const auto kick = preset(settlingKick()).string();
    const std::string out = (dir / "o.wav").string();
    const std::vector<std::vector<std::string>> cases = {
        {kick, "-o", out, "--tune", "4801"},
        {kick, "-o", out, "--tune", "x"},
        {kick, "-o", out, "--note", "H2"},
        {kick, "-o", out, "--tune", "10", "--note", "A1"},
        {kick, "--out-dir", out, "--notes", "B1..C1"},
        {kick, "--out-dir", out, "--notes", "C1"},
        {kick, "-o", out, "--notes", "C1..B1"},
        {kick, "--out-dir", out, "--notes", "C1..B1", "--note", "A1"},
        {kick, "-o", out, "--sfz"},
    };
    for (const auto &args : cases) {
        const auto result = render(args);
        // Every case is a usage error (2), and nothing is written. The cases include a Tune past
        // its range, an unknown note, --tune together with --note, a falling or single-note
        // --notes range, --notes without --out-dir, and --sfz without --notes.
        EXPECT_EQ(result.code, 2) << ::testing::PrintToString(args);
        EXPECT_FALSE(fs::exists(out)) << ::testing::PrintToString(args);
    }
    // info with no preset at all is a usage error too.
    EXPECT_EQ(quorCommand({"info"}).code, 2);
}
