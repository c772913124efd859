/*
 * Tests runCommandLine through quor(), which prepends the program name and captures both output
 * streams. It also passes a window opener that records its preset and returns 7. The fixture moves
 * the current folder to the test's folder so relative names resolve there. The cases check which
 * arguments open the window, that each usage error is one line plus a help pointer, that
 * "--opt=value" equals "--opt value", and that "--" ends option parsing.
 */
#include "command_line.h"
#include "render_command.h"
#include "vary_command.h"

#include "command_test_support.h"
#include "musical_notes.h"
#include "settled_pitch.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace quor;
namespace fs = std::filesystem;

namespace {

struct QuorCall {
    CommandResult result;
    std::optional<fs::path> opened; // the preset the window opened with, if it opened
};

QuorCall quor(std::vector<std::string> args)
{
    args.insert(args.begin(), "quor");
    // argv points into the strings of the by-value args, which outlive the call.
    std::vector<char *> argv;
    for (auto &arg : args)
        argv.push_back(arg.data());
    std::optional<fs::path> opened;
    std::ostringstream out, err;
    const int code = runCommandLine(
        argv, [&](const fs::path &preset) { opened = preset; return 7; }, out, err);
    return {{code, out.str(), err.str()}, opened};
}

// In the test's folder, for names relative to it.
class CommandLine : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        // The previous folder is saved before switching, so TearDown can restore it before the
        // base class tears down.
        previousFolder_ = fs::current_path();
        fs::current_path(dir);
    }
    void TearDown() override
    {
        fs::current_path(previousFolder_);
        CommandTest::TearDown();
    }

private:
    fs::path previousFolder_;
};

// `quor` alone opens the window, as does a preset as the only argument, as a
// desktop program opens the file it is given; anything unknown is a usage
// error and opens nothing.
TEST_F(CommandLine, TheWindowOpensAloneOrWithOnePreset)
{
    const fs::path kick = preset({}, "kick.bdf");
    // Has no .bdf extension, yet as the sole argument it still opens the window.
    std::ofstream(dir / "plain") << "a file by any name";
    struct Case {
        std::vector<std::string> args;
        int code;
        std::optional<fs::path> opened;
        const char *err; // in standard error
    };
    for (const Case &c : {
             // With no arguments the window opens with an empty path.
             Case{{}, 7, fs::path(), ""},
             Case{{kick.string()}, 7, kick, ""},
             Case{{"kick.bdf"}, 7, dir / "kick.bdf", ""},
             Case{{"plain"}, 7, dir / "plain", ""},
             // The window says what is wrong with a preset it cannot read.
             Case{{"missing.BDF"}, 7, dir / "missing.BDF", ""},
             Case{{"gone/deep"}, 7, dir / "gone/deep", ""},
             Case{{"--", "-odd.bdf"}, 7, dir / "-odd.bdf", ""},
             Case{{"rendr"}, 2, std::nullopt, "quor: unknown command 'rendr'\n"},
             Case{{"rendr", "kick.bdf"}, 2, std::nullopt, "quor: unknown command 'rendr'\n"},
             Case{{"kick.bdf", "kick.bdf"}, 2, std::nullopt, "quor: one preset at a time\n"},
             Case{{"-x"}, 2, std::nullopt, "quor: unknown option '-x'\n"},
             Case{{"--version"}, 0, std::nullopt, ""},
         }) {
        const QuorCall call = quor(c.args);
        const std::string shown = ::testing::PrintToString(c.args);
        EXPECT_EQ(call.result.code, c.code) << shown;
        EXPECT_EQ(call.opened, c.opened) << shown;
        // starts_with makes an empty expectation match any output, so these cases check only a
        // prefix of standard error.
        EXPECT_TRUE(call.result.err.starts_with(c.err)) << shown << ": " << call.result.err;
    }
}

// Every mistake is one line that says what is wrong, then where the help
// is: never the whole usage.
TEST_F(CommandLine, AMistakeIsOneLineAndAPointerToTheHelp)
{
    const std::string kick = preset({}).string();
    const std::string out = (dir / "o.wav").string();
    struct Case {
        std::vector<std::string> args;
        const char *message;
        const char *help;
    };
    for (const Case &c : {
             Case{{"rendr"}, "quor: unknown command 'rendr'", "quor"},
             Case{{"--frobnicate"}, "quor: unknown option '--frobnicate'", "quor"},
             Case{{"list", "club"}, "quor list: unexpected argument 'club'", "quor list"},
             Case{{"info"}, "quor info: no preset given", "quor info"},
             Case{{"info", "--bogus"}, "quor info: unknown option '--bogus'", "quor info"},
             Case{{"info", kick, "--help=x"}, "quor info: option --help takes no value", "quor info"},
             Case{{"render", kick, "--bogus"}, "quor render: unknown option '--bogus'", "quor render"},
             Case{{"render", kick, "-o"}, "quor render: option -o needs a value", "quor render"},
             Case{{"render", kick, "-o", out, "--format=wav99"}, "quor render: unknown format 'wav99'", "quor render"},
             Case{{"render", kick, "-o", out, "--format="}, "quor render: unknown format ''", "quor render"},
             Case{{"render", kick, "--out-dir", out, "--force=yes"}, "quor render: option --force takes no value",
                  "quor render"},
             Case{{"render", kick, "-o", out, "--help=me"}, "quor render: option --help takes no value", "quor render"},
             Case{{"render", kick, "-o", out, "--bogus=1"}, "quor render: unknown option '--bogus'", "quor render"},
             Case{{"vary", kick, "--count=2"}, "quor vary: --amount is missing", "quor vary"},
             Case{{"vary", kick, "--count", "2", "--amount", "5", "--seed", "1", "--out-dir", out, "--render=no"},
                  "quor vary: option --render takes no value", "quor vary"},
         }) {
        const QuorCall call = quor(c.args);
        const std::string shown = ::testing::PrintToString(c.args);
        EXPECT_EQ(call.result.code, 2) << shown;
        // What is wrong first, then the help: two lines.
        const std::string &err = call.result.err;
        const std::size_t lineEnd = err.find('\n');
        // The message must start standard error, and everything after the first newline must be
        // exactly the help line, so the message is a single line.
        EXPECT_EQ(err.find(c.message), 0u) << shown << ": " << err;
        EXPECT_EQ(err.substr(lineEnd + 1), "Try '" + std::string(c.help) + " --help'.\n") << shown << ": " << err;
        EXPECT_FALSE(call.opened) << shown;
    }
    // None of the cases may have created the output file.
    EXPECT_FALSE(fs::exists(out));
}

// "--option=value" means what "--option value" means, for every option
// with a value, as getopt_long reads them; a value may itself hold '=' or
// start with '-'.
TEST_F(CommandLine, AnOptionsValueMayFollowAnEqualsSign)
{
    ControlPositions kick;
    kick.endSegmentEnd = 500;
    kick.endFall = 150;
    const std::string preset = this->preset(kick).string();
    // Notes from one below to one above the kick's own note stay within Tune's reach.
    const int own = settledPitch(kick).midiNote; // notes within Tune's reach
    const std::string note = noteName(own), notes = noteName(own - 1) + ".." + noteName(own + 1);
    const auto outputs = [&](const std::string &name, std::vector<std::string> args) {
        const fs::path folder = dir / name;
        // Replaces the first "OUT" in each argument with the case's folder.
        for (std::string &arg : args)
            if (arg.find("OUT") != std::string::npos)
                arg.replace(arg.find("OUT"), 3, folder.string());
        fs::create_directories(folder);
        const QuorCall call = quor(args);
        EXPECT_EQ(call.result.code, 0) << name << ": " << call.result.err;
        return folderContents(folder);
    };
    struct Case {
        std::vector<std::string> spaced, joined;
    };
    for (const Case &c : {
             // "a=b.wav" puts '=' inside a value, and "-201" is a value that starts with '-'.
             Case{{"render", preset, "--output", "OUT/a=b.wav", "--format", "wav24", "--rate", "48000", "--seed", "5",
                   "--tune", "-201"},
                  {"render", preset, "--output=OUT/a=b.wav", "--format=wav24", "--rate=48000", "--seed=5",
                   "--tune=-201"}},
             Case{{"render", preset, "--out-dir", "OUT", "--note", note, "--seed", "3"},
                  {"render", preset, "--out-dir=OUT", "--note=" + note, "--seed=3"}},
             Case{{"render", preset, "--out-dir", "OUT", "--notes", notes, "--sfz", "--seed", "3"},
                  {"render", preset, "--out-dir=OUT", "--notes=" + notes, "--sfz", "--seed=3"}},
             Case{{"vary", preset, "--count", "3", "--amount", "40", "--seed", "9", "--out-dir", "OUT", "--render"},
                  {"vary", preset, "--count=3", "--amount=40", "--seed=9", "--out-dir=OUT", "--render"}},
         }) {
        const auto spaced = outputs("spaced", c.spaced);
        const auto joined = outputs("joined", c.joined);
        EXPECT_FALSE(spaced.empty()) << ::testing::PrintToString(c.spaced);
        // Both spellings must produce the same files, and the spaced run must produce at least
        // one, so that two empty folders cannot pass.
        EXPECT_EQ(joined, spaced) << ::testing::PrintToString(c.joined);
        // Both folders are removed so that the next case starts empty.
        fs::remove_all(dir / "spaced");
        fs::remove_all(dir / "joined");
    }
}

// After "--" an argument is a preset as it stands, '=' and all.
TEST_F(CommandLine, AfterTheEndOfOptionsNothingIsSplit)
{
    // A preset whose name looks like an option.
    preset({}, "--seed=1.bdf");
    // After "--", "--seed=1.bdf" is taken as the preset, and the seed comes from "--seed 2".
    const QuorCall call = quor({"render", "-o", "o.wav", "--seed", "2", "--", "--seed=1.bdf"});
    EXPECT_EQ(call.result.code, 0) << call.result.err;
    EXPECT_TRUE(fs::exists(dir / "o.wav"));
}

} // namespace
