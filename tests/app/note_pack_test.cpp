// Chromatic packs with their SFZ instruments: an instrument names only kicks
// that are there, whole, in names every SFZ player reads as those files, and
// no output of a pack replaces a preset.
#include "render_command.h"

#include "command_test_support.h"
#include "file_size_limit.h"
#include "musical_notes.h"
#include "settled_pitch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

using namespace quor;
namespace fs = std::filesystem;

namespace {

CommandResult render(std::vector<std::string> args) { return runCommand(runRenderCommand, std::move(args)); }

std::size_t lineCount(const std::string &text) { return static_cast<std::size_t>(std::ranges::count(text, '\n')); }

// The files an instrument maps, as a player reads them: each region's
// sample runs from "sample=" to the end of its line.
std::vector<std::string> samplesOf(const std::string &sfz)
{
    std::vector<std::string> samples;
    std::istringstream in(sfz);
    for (std::string line; std::getline(in, line);)
        if (const auto at = line.find(" sample="); at != std::string::npos)
            samples.push_back(line.substr(at + 8));
    return samples;
}

std::size_t occurrences(const std::string &text, const std::string &part)
{
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class NotePack : public CommandTest {
protected:
    fs::path pack() const { return dir / "pack"; }

    // The instruments in the pack folder, by name, with the samples each maps.
    std::map<std::string, std::vector<std::string>> instruments() const
    {
        std::map<std::string, std::vector<std::string>> found;
        for (const auto &[name, bytes] : folderContents(pack()))
            if (name.ends_with(".sfz"))
                found[name] = samplesOf(bytes);
        return found;
    }

    std::size_t kicksInPack() const
    {
        std::size_t kicks = 0;
        for (const auto &[name, bytes] : folderContents(pack()))
            kicks += name.ends_with(".wav") ? 1 : 0;
        return kicks;
    }

    // Every sample an instrument maps is a kick in the pack.
    void expectEverySampleThere() const
    {
        for (const auto &[instrument, samples] : instruments())
            for (const std::string &sample : samples)
                EXPECT_TRUE(fs::is_regular_file(pack() / sample)) << instrument << " maps " << sample;
    }
};

// A kick whose pitch has settled well before its end, as in the tuning tests.
ControlPositions settlingKick()
{
    ControlPositions kick;
    kick.endSegmentEnd = 500;
    kick.endFall = 150;
    return kick;
}

} // namespace

// An instrument is written after its kicks and maps those written, or is not
// written at all: not for notes Tune cannot reach, not for a preset that
// cannot be read (whose error is printed once, not once per note), not for
// kicks a full disk refused.
TEST_F(NotePack, AnInstrumentMapsOnlyTheKicksWritten)
{
    const int settled = settledPitch(settlingKick()).midiNote;
    const std::string deep = preset(settlingKick(), "deep.bdf").string();
    const std::string pack = this->pack().string();

    {
        SCOPED_TRACE("notes beyond Tune's reach");
        // Tune reaches four octaves up: the first notes are within it, the last are not.
        const std::string notes = noteName(settled + 46) + ".." + noteName(settled + 51);
        const auto r = render({deep, "--notes", notes, "--sfz", "--out-dir", pack, "--seed", "1"});
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find("needs a Tune of"), std::string::npos) << r.err;
        ASSERT_EQ(instruments().size(), 1u);
        EXPECT_EQ(instruments().at("deep.sfz").size(), kicksInPack());
        EXPECT_GE(kicksInPack(), 1u);
        EXPECT_LT(kicksInPack(), 6u);
        expectEverySampleThere();
        fs::remove_all(pack);
    }
    {
        SCOPED_TRACE("an unreadable preset");
        const std::string missing = (dir / "missing.bdf").string();
        const auto r = render({missing, deep, "--notes", "C1..B1", "--sfz", "--out-dir", pack, "--seed", "1"});
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(occurrences(r.err, "missing.bdf"), 1u) << r.err;
        EXPECT_EQ(lineCount(r.err), 1u) << r.err;
        EXPECT_EQ(instruments().size(), 1u) << "only deep.sfz";
        EXPECT_EQ(instruments().at("deep.sfz").size(), 12u);
        expectEverySampleThere();
        fs::remove_all(pack);
    }
    {
        SCOPED_TRACE("a full disk");
        ASSERT_EQ(render({deep, "--notes", "C1..D1", "--sfz", "--out-dir", pack, "--seed", "1"}).code, 0);
        fs::remove(this->pack() / "deep.sfz");
        fs::remove(this->pack() / "deep_025-Cs1.wav");
        CommandResult r;
        {
            // Room for the instrument, not for a kick: the two kicks still
            // there are kept as they are, the third cannot be written.
            const FileSizeLimit diskAlmostFull(10000);
            r = render({deep, "--notes", "C1..D1", "--sfz", "--out-dir", pack, "--seed", "1"});
        }
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find("File too large"), std::string::npos) << r.err;
        EXPECT_EQ(kicksInPack(), 2u);
        ASSERT_EQ(instruments().size(), 1u);
        EXPECT_EQ(instruments().at("deep.sfz"),
                  (std::vector<std::string>{"deep_024-C1.wav", "deep_026-D1.wav"}));
        expectEverySampleThere();
        fs::remove_all(pack);

        const FileSizeLimit diskFull(10000);
        EXPECT_EQ(render({deep, "--notes", "C1..D1", "--sfz", "--out-dir", pack, "--seed", "1"}).code, 1);
        EXPECT_EQ(kicksInPack(), 0u);
        EXPECT_TRUE(instruments().empty()) << "an instrument of no kick";
    }
}

// The instrument is an output like the kicks: one that is a preset read (by
// its name, a hard link or a link) is refused and the preset kept, with or
// without --force, and the kicks are rendered from the preset as it was.
TEST_F(NotePack, AnInstrumentThatIsOneOfThePresetsIsRefused)
{
    fs::create_directories(pack());
    ControlPositions reversed = settlingKick();
    reversed.reverse = true;
    const fs::path elsewhere = preset(reversed, "deep.bdf");
    struct Case {
        const char *name;
        fs::path preset;     // given to render
        fs::path instrument; // the output that is that preset
    };
    const Case cases[] = {
        {"the preset itself", pack() / "kick.sfz", pack() / "kick.sfz"},
        {"a hard link to it", elsewhere, pack() / "deep.sfz"},
        {"a link to it", elsewhere, pack() / "deep.sfz"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.preset == c.instrument)
            writePresetFile(c.preset, presetRecordOf(reversed));
        else if (std::string(c.name) == "a hard link to it")
            fs::create_hard_link(c.preset, c.instrument);
        else
            fs::create_symlink(c.preset, c.instrument);
        const std::string presetBytes = contents(c.preset);
        for (const bool force : {false, true}) {
            std::vector<std::string> args{c.preset.string(), "--notes", "C2..D2", "--sfz", "--out-dir",
                                          pack().string(), "--seed", "1"};
            if (force)
                args.push_back("--force");
            const auto r = render(args);
            EXPECT_EQ(r.code, 1);
            EXPECT_NE(r.err.find(c.instrument.string() + " not written: it is the preset "), std::string::npos)
                << r.err;
            EXPECT_EQ(contents(c.preset), presetBytes);
            EXPECT_EQ(kicksInPack(), 3u);
        }
        const std::string kick = (pack() / (c.preset.stem().string() + "_036-C2.wav")).string();
        EXPECT_EQ(contents(kick), render({c.preset.string(), "--note", "C2", "-o", "-", "--seed", "1"}).out);
        fs::remove_all(pack());
        fs::create_directories(pack());
    }
}

// A preset's name may hold what an SFZ file reads as its own syntax: a line
// break, a header's '<' '>', an opcode's '=', a '#define' or a '$' variable,
// a backslash (a path separator to some players), a leading '*' (a built-in
// generator) or a leading space (trimmed). Its pack is named safely: every
// such character becomes '_', and the instrument's lines are its own.
TEST_F(NotePack, NamesAnSfzPlayerWouldMisreadAreMadeSafe)
{
    struct Case {
        std::string preset;
        std::string pack;
    };
    const Case cases[] = {
        {"two\nlines", "two_lines"},
        {"a<region>b", "a_region_b"},
        {"key=60", "key_60"},
        {"#define $K x", "_define _K x"},
        {"back\\slash", "back_slash"},
        {"*sine", "_sine"},
        {" lead", "_lead"},
        {"quote\"d", "quote_d"},
        {"Punchy A1 (v2) +5", "Punchy A1 (v2) +5"},
        {"Über-Kick", "Über-Kick"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.preset);
        const fs::path kick = preset(settlingKick(), (c.preset + ".bdf").c_str());
        const auto r = render({kick.string(), "--notes", "C2..C#2", "--sfz", "--out-dir", pack().string(), "--seed", "1"});
        ASSERT_EQ(r.code, 0) << r.err;
        const auto files = folderContents(pack());
        EXPECT_TRUE(files.contains(c.pack + ".sfz"));
        const std::string sfz = files.contains(c.pack + ".sfz") ? files.at(c.pack + ".sfz") : "";
        const std::vector<std::string> expected{c.pack + "_036-C2.wav", c.pack + "_037-Cs2.wav"};
        EXPECT_EQ(samplesOf(sfz), expected);
        EXPECT_EQ(lineCount(sfz), 4u) << sfz; // the comment, the group, two regions
        for (const std::string &sample : expected) {
            EXPECT_TRUE(files.contains(sample)) << sample;
            EXPECT_EQ(sample.find_first_of("\n<>=#$\\\""), std::string::npos) << sample;
        }
        fs::remove_all(pack());
        fs::remove(kick);
    }
}
