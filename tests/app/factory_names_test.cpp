// The factory bank on the command line: `quor list` and factory: names, with
// the real binary, which finds the bank from its own location.
#include "quor_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Every test in this fixture uses one folder, named only by the process id. The binary runs with
// it as its working folder, so relative outputs such as file.wav land there and bytesOf can read
// them.
class FactoryNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("quor-factory-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    QuorResult quor(std::vector<std::string> args) const
    {
        return runQuor(QUOR_BINARY, {.args = std::move(args), .workingFolder = dir});
    }

    std::string bytesOf(const fs::path &file) const
    {
        std::ifstream in(dir / file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir;
};

// A process killed by a signal gives -1, which no expectation in this file accepts.
int exitCode(const QuorResult &r) { return WIFEXITED(r.status) ? WEXITSTATUS(r.status) : -1; }

// What `quor list` should print: every .bdf of the source tree's bank.
std::vector<std::string> sourceBankNames()
{
    std::vector<std::string> names;
    // Walks exactly two levels, taking each top-level entry as a style folder. Each name is
    // factory:<style>/<stem>, with the .bdf extension dropped. The list is sorted because
    // directory order is unspecified.
    for (const auto &style : fs::directory_iterator(QUOR_BANK_SOURCE_DIR))
        for (const auto &file : fs::directory_iterator(style.path()))
            if (file.path().extension() == ".bdf")
                names.push_back("factory:" + style.path().filename().string() + "/" + file.path().stem().string());
    std::ranges::sort(names);
    return names;
}

std::vector<std::string> lines(const std::string &text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    // getline strips each '\n' but keeps a last line that has none. An empty text gives no lines.
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

} // namespace

TEST_F(FactoryNames, ListPrintsEveryBankPresetOnceALineSorted)
{
    const QuorResult r = quor({"list"});
    EXPECT_EQ(exitCode(r), 0) << r.err;
    EXPECT_EQ(lines(r.out), sourceBankNames());
    // A lower bound on the count means an empty listing cannot pass by matching an empty source
    // bank.
    EXPECT_GE(lines(r.out).size(), 48u);
    EXPECT_TRUE(std::ranges::count(lines(r.out), "factory:club/Punchy A1") == 1);
}

TEST_F(FactoryNames, ListTakesNoArguments)
{
    const QuorResult r = quor({"list", "club"});
    // Exit code 2 is a usage error, unlike code 1 for a preset that cannot be found.
    EXPECT_EQ(exitCode(r), 2);
    EXPECT_EQ(r.err, "quor list: unexpected argument 'club'\nTry 'quor list --help'.\n");
}

TEST_F(FactoryNames, AFactoryNameRendersTheBankFileWithOrWithoutItsExtension)
{
    // The same seed makes renders byte-identical. The render through the file path is therefore
    // the reference that both spellings of the factory name must reproduce.
    ASSERT_EQ(exitCode(quor({"render", std::string(QUOR_BANK_SOURCE_DIR) + "/club/Punchy A1.bdf", "-o", "file.wav",
                             "--seed", "1"})),
              0);
    for (const std::string name : {"factory:club/Punchy A1", "factory:club/Punchy A1.bdf"}) {
        const QuorResult r = quor({"render", name, "-o", "named.wav", "--seed", "1"});
        EXPECT_EQ(exitCode(r), 0) << name << ": " << r.err;
        EXPECT_EQ(bytesOf("named.wav"), bytesOf("file.wav")) << name;
    }
}

TEST_F(FactoryNames, InfoNamesABankPresetAsItWasGiven)
{
    const std::string file = std::string(QUOR_BANK_SOURCE_DIR) + "/club/Punchy A1.bdf";
    const QuorResult byFile = quor({"info", file});
    const QuorResult byName = quor({"info", "factory:club/Punchy A1"});
    ASSERT_EQ(exitCode(byFile), 0) << byFile.err;
    ASSERT_EQ(exitCode(byName), 0) << byName.err;
    // Both outputs start with the preset as it was given. Cutting the path's length off the first
    // output leaves the text that must follow the factory name in the second.
    const std::string pitch = byFile.out.substr(file.size());
    EXPECT_EQ(byName.out, "factory:club/Punchy A1" + pitch);
}

TEST_F(FactoryNames, ABatchNamesEachKickAfterItsPreset)
{
    const QuorResult r = quor({"render", "factory:sub/Deep Sub G1", "factory:hard/Hard Clip G1", "--out-dir", "kicks",
                               "--seed", "1"});
    EXPECT_EQ(exitCode(r), 0) << r.err;
    // Batch outputs take the preset's stem as their name, without the style folder.
    EXPECT_TRUE(fs::is_regular_file(dir / "kicks" / "Deep Sub G1.wav"));
    EXPECT_TRUE(fs::is_regular_file(dir / "kicks" / "Hard Clip G1.wav"));
}

TEST_F(FactoryNames, VaryTakesAFactoryNameAsItsBase)
{
    const QuorResult r = quor({"vary", "factory:club/Punchy A1", "--count", "2", "--amount", "10", "--seed", "7",
                               "--out-dir", "v"});
    EXPECT_EQ(exitCode(r), 0) << r.err;
    // Variations are named after the base's stem with a number counted from 001.
    EXPECT_TRUE(fs::is_regular_file(dir / "v" / "Punchy A1-001.bdf"));
}

TEST_F(FactoryNames, AnUnknownFactoryNameFailsAsAMissingPresetAndWritesNothing)
{
    const QuorResult r = quor({"render", "factory:club/No Such Kick", "-o", "x.wav", "--seed", "1"});
    EXPECT_EQ(exitCode(r), 1);
    // The error names the file that was looked for, with .bdf added to the name given.
    EXPECT_NE(r.err.find("No Such Kick.bdf"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "x.wav"));
}

TEST_F(FactoryNames, AnOutputNamedLikeAFactoryPresetIsWrittenAsNamed)
{
    // Only preset arguments are read as bank names. The -o value is an ordinary file name, colon
    // included.
    const QuorResult r = quor({"render", "factory:club/Punchy A1", "-o", "factory:club.wav", "--seed", "1"});
    EXPECT_EQ(exitCode(r), 0) << r.err;
    EXPECT_TRUE(fs::is_regular_file(dir / "factory:club.wav"));
}

// A bank name stays inside the bank: one that would leave it (an absolute
// path, ".." parts) is refused by every command that reads presets, and the
// preset it points at is not read.
TEST_F(FactoryNames, ANameThatWouldLeaveTheBankIsRefused)
{
    // An empty preset file can be read. A failure therefore has to come from the name check, not
    // from the file.
    std::ofstream(dir / "outside.bdf").close(); // the start-up settings: a preset any command reads
    std::string up;
    // Forty '../' parts climb to the root from any bank fewer than forty folders deep.
    // relative_path then drops the leading '/', so the name still leads to outside.bdf.
    for (int i = 0; i < 40; ++i) // from any bank up to the root
        up += "../";
    const std::string names[] = {"factory:" + (dir / "outside").string(),
                                 "factory:" + up + (dir / "outside.bdf").relative_path().string()};
    for (const std::string &name : names) {
        // One entry for each way a command reads presets: a single render, a batch, info and vary.
        const std::vector<std::string> commands[] = {
            {"render", name, "-o", "x.wav", "--seed", "1"},
            {"render", name, "--out-dir", "kicks", "--seed", "1"},
            {"info", name},
            {"vary", name, "--count", "1", "--amount", "10", "--seed", "1", "--out-dir", "v"},
        };
        for (const auto &args : commands) {
            const QuorResult r = quor(args);
            EXPECT_EQ(exitCode(r), 1) << args.front() << " " << name << ": " << r.err;
            EXPECT_NE(r.err.find(name + ": not a factory preset name"), std::string::npos) << r.err;
            EXPECT_EQ(r.out, "");
        }
    }
    // None of the outputs exist afterwards, so the refusal came before anything was written.
    for (const char *output : {"x.wav", "kicks", "v"})
        EXPECT_FALSE(fs::exists(dir / output)) << output;
}
