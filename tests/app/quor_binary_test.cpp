// The real quor binary, end to end: how it ends on signals, what it does
// with what it is given, and how it loads.
#include "quor_process.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class QuorBinary : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("quor-binary-" + std::to_string(::getpid()));
        fs::create_directories(runtime());
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path runtime() const { return dir / "runtime"; }

    // The window, headless, with its scratch folder where the test sees it.
    QuorRun window() const
    {
        return {.environment = {{"QT_QPA_PLATFORM", "offscreen"}, {"XDG_RUNTIME_DIR", runtime().string()}}};
    }
    bool scratchFolderExists() const { return !fs::is_empty(runtime()); }

    std::size_t entries(const fs::path &folder) const
    {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
    }

    // Starts the window, waits for its scratch folder (the window is being
    // built: any time now) and sends `signo`.
    QuorResult windowEndedBy(int signo, const fs::path &binary = QUOR_BINARY)
    {
        QuorRun run = window();
        run.meanwhile = [&](pid_t quor) {
            if (waitUntil([&] { return scratchFolderExists(); }, std::chrono::seconds(60)))
                ::kill(quor, signo);
        };
        return runQuor(binary, run);
    }

    // A batch of `count` presets into `out`, still rendering when the first
    // kicks appear.
    QuorRun batchOfManyKicks(const fs::path &out, int count) const
    {
        fs::create_directories(dir / "presets");
        QuorRun run{.args = {"render"}, .timeout = std::chrono::seconds(120)};
        for (int i = 0; i < count; ++i) {
            const fs::path preset = dir / "presets" / ("kick-" + std::to_string(i) + ".bdf");
            std::ofstream(preset).close(); // the start-up settings
            run.args.push_back(preset.string());
        }
        run.args.insert(run.args.end(), {"--out-dir", out.string(), "--seed", "1"});
        return run;
    }

    fs::path dir;
};

// Sends `signo` once a first file is in `folder`.
std::function<void(pid_t)> signalOnFirstFile(const fs::path &folder, int signo)
{
    return [folder, signo](pid_t quor) {
        if (waitUntil([&] { return fs::exists(folder) && !fs::is_empty(folder); }, std::chrono::seconds(60)))
            ::kill(quor, signo);
    };
}

std::string describe(const QuorResult &r)
{
    std::string text = r.timedOut ? "timed out; " : "";
    if (WIFSIGNALED(r.status))
        text += "killed by signal " + std::to_string(WTERMSIG(r.status));
    else
        text += "exit code " + std::to_string(WEXITSTATUS(r.status));
    return text + "; stderr: " + r.err;
}

bool endedBySignal(const QuorResult &r, int signo) { return !r.timedOut && WIFSIGNALED(r.status) && WTERMSIG(r.status) == signo; }

} // namespace

// Each signal that asks a program to end ends the window as Exit does - the
// scratch folder removed - and then the process by that signal, so a shell
// sees 128 + its number. (Also the sanitizer build's check that the real
// binary loads the editor module and runs the window.)
TEST_F(QuorBinary, TerminationSignalsEndTheWindowCleanly)
{
    for (const int signo : {SIGTERM, SIGINT, SIGHUP}) {
        const QuorResult r = windowEndedBy(signo);
        EXPECT_TRUE(endedBySignal(r, signo)) << strsignal(signo) << ": " << describe(r);
        EXPECT_FALSE(scratchFolderExists()) << strsignal(signo) << ": the scratch folder is left";
        EXPECT_EQ(r.err.find("cannot load"), std::string::npos) << r.err;
        fs::remove_all(runtime());
        fs::create_directories(runtime());
    }
}

// A mistyped command is a usage error, and the window never opens (it would
// block the test until the time-out).
TEST_F(QuorBinary, UnknownCommandOrOptionIsAUsageError)
{
    struct Case {
        std::vector<std::string> args;
        const char *message;
    };
    for (const Case &c : {Case{{"rendr", "x.bdf", "-o", "y.wav"}, "quor: unknown command 'rendr'"},
                          Case{{"kick"}, "quor: unknown command 'kick'"},
                          Case{{"kick.bdf", "deep.bdf"}, "quor: one preset at a time"},
                          Case{{"--frobnicate"}, "quor: unknown option '--frobnicate'"},
                          Case{{"-platform", "offscreen"}, "quor: unknown option '-platform'"}}) {
        QuorRun run = window();
        run.args = c.args;
        run.timeout = std::chrono::seconds(10);
        const QuorResult r = runQuor(QUOR_BINARY, run);
        EXPECT_TRUE(!r.timedOut && WIFEXITED(r.status) && WEXITSTATUS(r.status) == 2) << c.message << ": " << describe(r);
        EXPECT_EQ(r.err, std::string(c.message) + "\nTry 'quor --help'.\n");
        EXPECT_TRUE(r.out.empty());
        EXPECT_FALSE(scratchFolderExists()) << c.message << ": the window was started";
    }
}

// A preset as the only argument opens the window with it, a bank name too;
// one that cannot be read is reported (standard error, and the error box a
// desktop user sees) and the window starts all the same.
TEST_F(QuorBinary, APresetAloneOpensTheWindowWithIt)
{
    const std::string bank = QUOR_BUILD_BANK_DIR;
    struct Case {
        std::vector<std::string> args;
        std::string reported; // on standard error; empty for no complaint
    };
    std::ofstream(dir / "deep.bdf") << std::string(100, '\0');
    for (const Case &c : {Case{{(dir / "deep.bdf").string()}, ""},
                          Case{{"factory:club/Punchy A1"}, ""},
                          Case{{(dir / "missing.bdf").string()},
                               "quor: cannot open the preset " + (dir / "missing.bdf").string() +
                                   ": No such file or directory\n"},
                          Case{{"factory:club/No Such"},
                               "quor: cannot open the preset " + bank + "/club/No Such.bdf: No such file or directory\n"},
                          Case{{dir.string()}, "quor: cannot open the preset " + dir.string() + ": Is a directory\n"}}) {
        QuorRun run = window();
        run.args = c.args;
        run.environment["QUOR_EXIT_WHEN_SHOWN"] = "1";
        const QuorResult r = runQuor(QUOR_BINARY, run);
        EXPECT_TRUE(!r.timedOut && WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << c.args[0] << ": " << describe(r);
        // Among whatever the toolkit and the sound output say.
        if (c.reported.empty())
            EXPECT_EQ(r.err.find("quor: "), std::string::npos) << c.args[0] << ": " << r.err;
        else
            EXPECT_NE(r.err.find(c.reported), std::string::npos) << c.args[0] << ": " << r.err;
    }
}

// What `quor render` is given to read and to write, beyond ordinary files.
TEST_F(QuorBinary, RenderReadsRegularFilesAndWritesAnyOutput)
{
    const fs::path fifo = dir / "preset.fifo";
    ::mkfifo(fifo.c_str(), 0600);
    const fs::path deviceNode = dir / "null";
    const bool haveNode = ::mknod(deviceNode.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    const std::string longName = (dir / std::string(255, 'k')).string();
    struct Case {
        const char *name;
        std::vector<std::string> args;
        int code;
        const char *message; // in standard error; "" for none
    };
    std::vector<Case> cases{
        {"fifo as preset", {"render", fifo.string(), "-o", (dir / "out.wav").string()}, 1, "not a regular file"},
        {"device as preset", {"render", "/dev/zero", "-o", (dir / "out.wav").string()}, 1, "not a regular file"},
        {"name of 255 bytes", {"render", "--seed", "1", "-o", longName}, 0, ""},
    };
    if (haveNode)
        cases.push_back({"device as output", {"render", "-o", deviceNode.string()}, 0, ""});
    for (const Case &c : cases) {
        const QuorResult r = runQuor(QUOR_BINARY, {.args = c.args, .timeout = std::chrono::seconds(10)});
        EXPECT_TRUE(!r.timedOut && WIFEXITED(r.status) && WEXITSTATUS(r.status) == c.code) << c.name << ": " << describe(r);
        if (*c.message) {
            EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
        } else {
            EXPECT_EQ(r.err, "") << c.name;
        }
    }
    EXPECT_FALSE(fs::exists(dir / "out.wav"));
    EXPECT_EQ(fs::file_size(longName), 50000u);
    if (haveNode) {
        EXPECT_EQ(fs::status(deviceNode).type(), fs::file_type::character) << "the device node stays one";
    }
    EXPECT_EQ(entries(dir), haveNode ? 4u : 3u) << "nothing but the fifo, the node, the runtime folder and the kick";
}

// A file size limit (`ulimit -f`) that the kick does not fit into is an
// error like a full disk: a message, exit code 1, no file left over and an
// existing file as it was.
TEST_F(QuorBinary, FileSizeLimitIsReportedWithoutLeftovers)
{
    const fs::path existing = dir / "existing.wav";
    std::ofstream(existing) << "old";
    for (const fs::path &output : {dir / "new.wav", existing}) {
        const QuorResult r =
            runQuor(QUOR_BINARY, {.args = {"render", "-o", output.string()}, .fileSizeLimit = 20000});
        EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 1) << output << ": " << describe(r);
        EXPECT_NE(r.err.find("File too large"), std::string::npos) << r.err;
        EXPECT_EQ(entries(dir), 2u) << output << ": only the runtime folder and the existing file";
    }
    std::ifstream in(existing);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
}

// Ctrl-C in the middle of a batch stops it once the kicks being written are
// in place, and then ends the process by that signal: no temporary file is
// left behind, and the rest of the batch is not rendered.
TEST_F(QuorBinary, InterruptedBatchLeavesNoTemporaryFile)
{
    constexpr int kPresets = 1500;
    const fs::path out = dir / "kicks";
    QuorRun run = batchOfManyKicks(out, kPresets);
    run.meanwhile = signalOnFirstFile(out, SIGINT);
    const QuorResult r = runQuor(QUOR_BINARY, run);

    EXPECT_TRUE(endedBySignal(r, SIGINT)) << describe(r);
    EXPECT_NE(r.err.find(" of " + std::to_string(kPresets) + " kicks not rendered\n"), std::string::npos)
        << "the batch does not say it stopped early: " << r.err;
    std::size_t kicks = 0;
    for (const auto &entry : fs::directory_iterator(out)) {
        EXPECT_EQ(entry.path().extension(), ".wav") << "left behind: " << entry.path();
        ++kicks;
    }
    EXPECT_LT(kicks, static_cast<std::size_t>(kPresets)) << "the batch ran on after Ctrl-C";
}

// A pack stopped by a signal, while it gets ready as later on, says so like
// any batch and ends by the signal; it leaves instruments only for presets
// whose kicks are all done, and they map only kicks that are there.
TEST_F(QuorBinary, AStoppedPackSaysSoAndItsInstrumentsNameOnlyKicksThere)
{
    struct Case {
        const char *name;
        int signo;
        const char *notes;
        bool atFirstKick; // or as soon as the pack's folder is there
    };
    const Case cases[] = {
        {"SIGTERM while it gets ready", SIGTERM, "C-1..G9", false},
        {"SIGINT while it gets ready", SIGINT, "C-1..G9", false},
        {"SIGINT midway", SIGINT, "C2..D2", true},
    };
    const fs::path out = dir / "pack";
    const auto firstKick = [&] {
        std::error_code error;
        for (const auto &entry : fs::directory_iterator(out, error))
            if (entry.path().extension() == ".wav")
                return true;
        return false;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QuorRun run = batchOfManyKicks(out, 1000);
        run.args.insert(run.args.end(), {"--notes", c.notes, "--sfz"});
        run.meanwhile = [&](pid_t quor) {
            if (waitUntil([&] { return c.atFirstKick ? firstKick() : fs::exists(out); }, std::chrono::seconds(60)))
                ::kill(quor, c.signo);
        };
        const QuorResult r = runQuor(QUOR_BINARY, run);
        EXPECT_TRUE(endedBySignal(r, c.signo)) << describe(r);
        EXPECT_NE(r.err.find(" kicks not rendered\n"), std::string::npos) << "no word of stopping early: " << r.err;
        for (const auto &entry : fs::directory_iterator(out)) {
            const fs::path file = entry.path();
            EXPECT_TRUE(file.extension() == ".wav" || file.extension() == ".sfz") << "left behind: " << file;
            if (file.extension() != ".sfz")
                continue;
            std::ifstream sfz(file);
            for (std::string line; std::getline(sfz, line);)
                if (const auto at = line.find(" sample="); at != std::string::npos) {
                    EXPECT_TRUE(fs::is_regular_file(out / line.substr(at + 8))) << file << " maps " << line;
                }
        }
        fs::remove_all(out);
    }
}

// So does `quor vary`, between one preset and the next.
TEST_F(QuorBinary, InterruptedVariationsSayWhatIsLeftOut)
{
    const fs::path base = dir / "base.bdf", out = dir / "variations";
    std::ofstream(base).close();
    QuorRun run{.args = {"vary", base.string(), "--count", "20000", "--amount", "50", "--seed", "1", "--out-dir",
                         out.string()},
                .timeout = std::chrono::seconds(120)};
    run.meanwhile = signalOnFirstFile(out, SIGTERM);
    const QuorResult r = runQuor(QUOR_BINARY, run);
    EXPECT_TRUE(endedBySignal(r, SIGTERM)) << describe(r);
    EXPECT_NE(r.err.find(" of 20000 presets not written\n"), std::string::npos) << r.err;
    for (const auto &entry : fs::directory_iterator(out))
        EXPECT_EQ(entry.path().extension(), ".bdf") << "left behind: " << entry.path();
}

// A signal ignored when Quor starts (nohup ignores SIGHUP; a script's `cmd &`
// ignores SIGINT) stays ignored: a batch renders every kick and exits 0, and
// the window ends only by a signal it is not told to ignore.
TEST_F(QuorBinary, SignalsIgnoredAtStartStayIgnored)
{
    constexpr int kPresets = 1000;
    for (const int signo : {SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(signo));
        const fs::path out = dir / ("kicks-" + std::to_string(signo));
        QuorRun run = batchOfManyKicks(out, kPresets);
        run.ignoredSignals = {signo};
        run.meanwhile = signalOnFirstFile(out, signo);
        const QuorResult r = runQuor(QUOR_BINARY, run);
        EXPECT_TRUE(!r.timedOut && WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << describe(r);
        EXPECT_EQ(entries(out), static_cast<std::size_t>(kPresets));
    }

    QuorRun window = this->window();
    window.ignoredSignals = {SIGHUP};
    window.meanwhile = [&](pid_t quor) {
        if (!waitUntil([&] { return scratchFolderExists(); }, std::chrono::seconds(60)))
            return;
        ::kill(quor, SIGHUP);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ::kill(quor, SIGTERM);
    };
    const QuorResult r = runQuor(QUOR_BINARY, window);
    EXPECT_TRUE(endedBySignal(r, SIGTERM)) << describe(r);
    EXPECT_FALSE(scratchFolderExists());
}

namespace {

// Whether the process holds `signo` (in its main thread's signal mask).
bool holds(pid_t process, int signo)
{
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("SigBlk:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> (signo - 1) & 1) != 0;
    return false;
}

} // namespace

// Writing into a fifo waits for a reader; meanwhile a request to end ends
// Quor, though the requests are held while a kick is written.
TEST_F(QuorBinary, WaitingForAFifosReaderEndsOnRequest)
{
    const fs::path fifo = dir / "kick.fifo", out = dir / "out", preset = dir / "kick.bdf";
    fs::create_directories(out);
    ::mkfifo(fifo.c_str(), 0600);
    ::mkfifo((out / "kick.wav").c_str(), 0600);
    std::ofstream(preset).close();
    struct Case {
        const char *name;
        std::vector<std::string> args;
    };
    for (const Case &c : {Case{"-o", {"render", "-o", fifo.string()}},
                          Case{"--out-dir --force", {"render", preset.string(), "--out-dir", out.string(), "--force"}}}) {
        QuorRun run{.args = c.args, .timeout = std::chrono::seconds(10)};
        run.meanwhile = [](pid_t quor) {
            // Held means the kick is being made; it is then written soon.
            if (waitUntil([&] { return holds(quor, SIGTERM); }, std::chrono::seconds(30)))
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
            ::kill(quor, SIGTERM);
        };
        const QuorResult r = runQuor(QUOR_BINARY, run);
        EXPECT_TRUE(endedBySignal(r, SIGTERM)) << c.name << ": " << describe(r);
    }
    EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);
    EXPECT_EQ(fs::status(out / "kick.wav").type(), fs::file_type::fifo);
    EXPECT_EQ(entries(out), 1u) << "no temporary file";

    // With a reader, the kick arrives whole, as on standard output.
    std::string received;
    std::thread reader([&] {
        std::ifstream in(fifo, std::ios::binary);
        received.assign(std::istreambuf_iterator<char>(in), {});
    });
    const QuorResult r = runQuor(QUOR_BINARY, {.args = {"render", "--seed", "1", "-o", fifo.string()},
                                               .timeout = std::chrono::seconds(10)});
    if (const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK); writer >= 0)
        ::close(writer); // a reader still waiting for a writer gets its end
    reader.join();
    EXPECT_TRUE(!r.timedOut && WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << describe(r);
    EXPECT_TRUE(received == runQuor(QUOR_BINARY, {.args = {"render", "--seed", "1", "-o", "-"}}).out);
}

// When no thread can be started (a memory limit: `ulimit -v 16000`), the
// batch is rendered on the threads it has.
TEST_F(QuorBinary, BatchRendersWhenNoThreadCanStart)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's shadow memory does not fit such a limit";
#endif
    QuorRun run = batchOfManyKicks(dir / "out", 8);
    run.addressSpaceLimit = 16000L * 1024;
    const QuorResult r = runQuor(QUOR_BINARY, run);
    EXPECT_TRUE(!r.timedOut && WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << describe(r);
    EXPECT_EQ(entries(dir / "out"), 8u);
}

// What cannot be written to standard output is an error, help included.
TEST_F(QuorBinary, StandardOutputThatCannotBeWrittenIsAnError)
{
    for (const std::vector<std::string> &args : std::vector<std::vector<std::string>>{
             {"--help"}, {"--version"}, {"render", "--help"}, {"vary", "--help"}, {"render", "-o", "-"}, {"list"},
             {"list", "--help"}}) {
        const QuorResult r = runQuor(QUOR_BINARY, {.args = args, .standardOutput = "/dev/full"});
        EXPECT_TRUE(!r.timedOut && WIFEXITED(r.status) && WEXITSTATUS(r.status) == 1)
            << args.front() << " " << args.back() << ": " << describe(r);
        EXPECT_NE(r.err.find(": cannot write to standard output\n"), std::string::npos) << r.err;
    }
}

// "--" ends the options: a preset whose name starts with '-' is read as one.
TEST_F(QuorBinary, DoubleDashEndsTheOptions)
{
    std::ofstream(dir / "-dash.bdf").close();
    struct Case {
        std::vector<std::string> args;
        fs::path written;
    };
    for (const Case &c : {Case{{"render", "--seed", "1", "-o", "dash.wav", "--", "-dash.bdf"}, "dash.wav"},
                          Case{{"render", "--seed", "1", "--out-dir", "kicks", "--", "-dash.bdf"}, "kicks/-dash.wav"},
                          Case{{"vary", "--count", "1", "--amount", "0", "--seed", "1", "--out-dir", "v", "--",
                                "-dash.bdf"},
                               "v/-dash-001.bdf"}}) {
        const QuorResult r = runQuor(QUOR_BINARY, {.args = c.args, .workingFolder = dir});
        EXPECT_TRUE(!r.timedOut && WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << c.written << ": " << describe(r);
        EXPECT_TRUE(fs::exists(dir / c.written)) << c.written;
    }
}

namespace {

// The entries of the library search paths (RUNPATH and RPATH) of an ELF file.
std::vector<std::string> searchPathEntries(const fs::path &file)
{
    std::vector<std::string> entries;
    FILE *readelf = ::popen(("readelf -d '" + file.string() + "'").c_str(), "r");
    char line[4096];
    while (readelf && std::fgets(line, sizeof line, readelf)) {
        const std::string text = line;
        const auto open = text.find("path: [");
        if (open == std::string::npos)
            continue;
        std::stringstream list(text.substr(open + 7, text.rfind(']') - open - 7) + ":");
        for (std::string entry; std::getline(list, entry, ':');)
            entries.push_back(entry);
    }
    EXPECT_EQ(readelf ? ::pclose(readelf) : -1, 0) << "readelf " << file;
    return entries;
}

// The build installed under a scratch prefix, as `cmake --install` does it.
class InstalledQuor : public QuorBinary {
protected:
    static void SetUpTestSuite()
    {
        prefix = fs::temp_directory_path() / ("quor-prefix-" + std::to_string(::getpid()));
        const std::string command = "'" QUOR_CMAKE "' --install '" QUOR_BUILD_DIR "' --prefix '" + prefix.string() + "' >/dev/null";
        installed = std::system(command.c_str()) == 0;
    }
    static void TearDownTestSuite() { fs::remove_all(prefix); }
    void SetUp() override
    {
        QuorBinary::SetUp();
        ASSERT_TRUE(installed);
    }

    static inline fs::path prefix;
    static inline bool installed = false;
};

} // namespace

// An empty or relative entry would make the loader search the folder Quor
// is started from. Built and installed, the binary finds the editor module
// from its own location instead.
TEST_F(InstalledQuor, NoEmptyOrRelativeLibrarySearchPath)
{
    for (const fs::path &file : {fs::path(QUOR_BINARY), fs::path(QUOR_BINARY).parent_path() / "libquor-gui.so",
                                 prefix / "bin" / "quor", prefix / QUOR_LIBDIR / "quor" / "libquor-gui.so"}) {
        ASSERT_TRUE(fs::exists(file)) << file;
        for (const std::string &entry : searchPathEntries(file))
            EXPECT_TRUE(entry.starts_with('/') || entry.starts_with("$ORIGIN")) << file << ": entry '" << entry << "'";
    }
}

TEST_F(InstalledQuor, LibraryPlantedInTheWorkingFolderIsNotLoaded)
{
    std::ofstream(dir / "libstdc++.so.6") << "not a library";
    const QuorResult r = runQuor(QUOR_BINARY, {.args = {"--version"}, .workingFolder = dir});
    EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << describe(r);
    EXPECT_EQ(r.out.rfind("quor ", 0), 0u) << r.out;
}

TEST_F(InstalledQuor, InstalledBinaryOpensItsWindow)
{
    const QuorResult r = windowEndedBy(SIGTERM, prefix / "bin" / "quor");
    EXPECT_TRUE(endedBySignal(r, SIGTERM)) << describe(r);
    EXPECT_FALSE(scratchFolderExists());
}
