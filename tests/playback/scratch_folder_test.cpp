// The scratch file: what a write leaves in it; and its folder: where it
// goes, that it goes, and the sweep of the folders that Quors killed
// outright left behind. Every case that sets
// the environment, drops privileges or ends a process runs in a child.
#include "scratch_file.h"

#include "child_process.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <set>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quor;
namespace fs = std::filesystem;

namespace {

class ScratchFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = fs::temp_directory_path() / ("quor-scratch-test-" + std::to_string(::getpid()));
        fs::create_directories(runtime());
        fs::create_directories(temp());
        // Anyone may create folders here, as in /tmp, for the cases that run
        // as an ordinary user.
        fs::permissions(root, fs::perms::all);
        fs::permissions(temp(), fs::perms::all | fs::perms::sticky_bit);
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path runtime() const { return root / "runtime"; }
    fs::path temp() const { return root / "tmp"; }

    static std::set<std::string> namesIn(const fs::path &folder)
    {
        std::set<std::string> names;
        for (const auto &entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }

    // In a child with this environment: where its scratch file's folder
    // went, written into `answer`, or the error. Exit code 0 if created.
    int scratchFolderOf(const char *runtimeDir, const fs::path &tempDir, bool asOrdinaryUser, const fs::path &answer)
    {
        return statusOfChild([&] {
            if (runtimeDir)
                ::setenv("XDG_RUNTIME_DIR", runtimeDir, 1);
            else
                ::unsetenv("XDG_RUNTIME_DIR");
            ::setenv("TMPDIR", tempDir.c_str(), 1);
            if (asOrdinaryUser && !becomeOrdinaryUser())
                return 3;
            std::ofstream out(answer);
            try {
                const ScratchFile scratch;
                out << scratch.path().parent_path().parent_path().string();
                return 0;
            } catch (const std::exception &e) {
                out << e.what();
                return 1;
            }
        });
    }

    static std::string text(const fs::path &path)
    {
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path root;
};

} // namespace

// An unusable $XDG_RUNTIME_DIR - as after `su` or `sudo -u`, where it
// still names the other user's folder - falls back to the temporary folder.
TEST_F(ScratchFolderTest, FallsBackToTheTemporaryFolder)
{
    const fs::path file = root / "a-file";
    std::ofstream(file) << "x";
    const fs::path othersFolder = root / "someone-elses";
    fs::create_directory(othersFolder);
    // Root owns it; an ordinary user without root keeps it from himself.
    fs::permissions(othersFolder, ::geteuid() == 0 ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_exec);
    struct Case {
        const char *name;
        const char *runtimeDir;
        bool asOrdinaryUser;
    };
    const std::string missing = (root / "missing").string();
    for (const Case &c : {Case{"unset", nullptr, false}, Case{"empty", "", false},
                          Case{"missing", missing.c_str(), false}, Case{"a file", file.c_str(), false},
                          Case{"someone else's folder", othersFolder.c_str(), true}}) {
        const fs::path answer = root / "answer";
        const int status = scratchFolderOf(c.runtimeDir, temp(), c.asOrdinaryUser, answer);
        EXPECT_TRUE(exitedWith(status, 0)) << c.name << ": " << text(answer);
        EXPECT_EQ(text(answer), temp().string()) << c.name;
        EXPECT_TRUE(fs::is_empty(temp())) << c.name << ": the folder went with its Quor";
        fs::remove(answer);
    }
    const fs::path answer = root / "answer";
    EXPECT_TRUE(exitedWith(scratchFolderOf(runtime().c_str(), temp(), false, answer), 0));
    EXPECT_EQ(text(answer), runtime().string()) << "a usable one is used";
}

TEST_F(ScratchFolderTest, SaysWhyNeitherFolderWorks)
{
    const fs::path answer = root / "answer";
    const fs::path missingRuntime = root / "no-runtime", missingTemp = root / "no-tmp";
    EXPECT_TRUE(exitedWith(scratchFolderOf(missingRuntime.c_str(), missingTemp, false, answer), 1));
    const std::string message = text(answer);
    for (const std::string &part :
         {std::string("scratch file"), "$XDG_RUNTIME_DIR (" + missingRuntime.string() + "): No such file or directory",
          "temporary folder (" + missingTemp.string() + "): No such file or directory"})
        EXPECT_NE(message.find(part), std::string::npos) << part << " in: " << message;
}

// However the program ends while it can still run code.
TEST_F(ScratchFolderTest, FolderIsRemovedOnEveryExitPath)
{
    struct Case {
        const char *name;
        void (*end)(); // called while the scratch file exists
    };
    for (const Case &c : {Case{"return", [] {}}, Case{"exit()", [] { std::exit(0); }},
                          Case{"exception", [] { throw std::runtime_error("unwinding"); }}}) {
        const int status = statusOfChild([&] {
            ::setenv("XDG_RUNTIME_DIR", runtime().c_str(), 1);
            try {
                const ScratchFile scratch;
                scratch.write(std::vector<std::uint8_t>(44, 1));
                c.end();
            } catch (const std::runtime_error &) {
            }
            return 0;
        });
        EXPECT_TRUE(exitedWith(status, 0)) << c.name;
        EXPECT_TRUE(fs::is_empty(runtime())) << c.name;
    }
}

// A Quor killed outright leaves its folder; the next one to start removes
// it - and nothing that may still be in use or is not its own.
TEST_F(ScratchFolderTest, NextStartSweepsOnlyFoldersOfQuorsThatAreGone)
{
    ::setenv("XDG_RUNTIME_DIR", runtime().c_str(), 1);
    // A Quor killed by SIGKILL, and one that still runs.
    const int killed = statusOfChild([] {
        const ScratchFile scratch;
        ::raise(SIGKILL);
        return 0;
    });
    ASSERT_TRUE(WIFSIGNALED(killed));
    ASSERT_EQ(namesIn(runtime()).size(), 1u);
    const std::string abandoned = *namesIn(runtime()).begin();
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t stillRunning = ::fork();
    if (stillRunning == 0) {
        ::alarm(30);
        const ScratchFile scratch;
        char go;
        (void)!::write(ready[1], "r", 1);
        (void)!::read(done[0], &go, 1); // until the parent says so
        ::_exit(0);
    }
    char started;
    ASSERT_EQ(::read(ready[0], &started, 1), 1);

    // Look-alikes that are not abandoned folders of this user's Quors.
    const auto folderWithFreeLock = [](const fs::path &folder) {
        fs::create_directory(folder);
        std::ofstream(folder / "lock");
    };
    fs::create_directory(runtime() / "quor-nolock");         // being set up, or not Quor's
    folderWithFreeLock(runtime() / "quor-toolongname");      // not named as Quor names them
    folderWithFreeLock(root / "elsewhere");
    fs::create_directory_symlink(root / "elsewhere", runtime() / "quor-linked");
    std::set<std::string> kept{"quor-nolock", "quor-toolongname", "quor-linked"};
    if (::geteuid() == 0) {
        folderWithFreeLock(runtime() / "quor-others");
        ASSERT_EQ(::chown((runtime() / "quor-others").c_str(), kNobody, kNobody), 0);
        kept.insert("quor-others");
    }
    const std::set<std::string> before = namesIn(runtime());

    {
        const ScratchFile next;
        std::set<std::string> after = namesIn(runtime());
        EXPECT_FALSE(after.contains(abandoned)) << "the killed Quor's folder is swept";
        after.erase(next.path().parent_path().filename().string());
        std::set<std::string> expected = before;
        expected.erase(abandoned);
        EXPECT_EQ(after, expected);
        for (const std::string &name : kept)
            EXPECT_TRUE(after.contains(name)) << name;
        EXPECT_TRUE(fs::exists(root / "elsewhere" / "lock"));
    }
    (void)!::write(done[1], "g", 1);
    int status = 0;
    ::waitpid(stillRunning, &status, 0);
    EXPECT_TRUE(exitedWith(status, 0));
    ::unsetenv("XDG_RUNTIME_DIR");
}

// Each write leaves exactly its sound, also after a longer one; a write that
// cannot be finished (here: beyond the file size limit) leaves no file, so
// the player reports the missing file instead of playing half a kick.
TEST_F(ScratchFolderTest, FileHoldsTheLastSoundWholeOrNothing)
{
    const int status = statusOfChild([&] {
        ::setenv("XDG_RUNTIME_DIR", runtime().c_str(), 1);
        const ScratchFile scratch;
        const std::vector<std::uint8_t> kick(50'000, 7), shorter(44, 9);
        scratch.write(kick);
        if (text(scratch.path()) != std::string(kick.begin(), kick.end()))
            return 1;
        scratch.write(shorter);
        if (text(scratch.path()) != std::string(shorter.begin(), shorter.end()))
            return 2;
        const rlimit limit{1'000, 1'000};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 3;
        try {
            scratch.write(kick);
            return 4;
        } catch (const std::runtime_error &) {
        }
        return fs::exists(scratch.path()) ? 5 : 0;
    });
    EXPECT_TRUE(exitedWith(status, 0)) << "failed check " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}
