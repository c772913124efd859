#include "atomic_file.h"
#include "regular_file.h"

#include "child_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <iostream>
#include <sys/sysmacros.h>
#include <thread>
#include <fstream>
#include <iterator>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

using namespace quor;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

class AtomicFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("quor-atomic-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    static Bytes contents(const fs::path &path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::size_t entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {})); }

    // The message of the error writing `bytes` to `target` gives, or "" if
    // the write succeeded.
    static std::string errorWriting(const fs::path &target, const Bytes &bytes)
    {
        try {
            writeFileAtomically(target, bytes);
            return "";
        } catch (const std::runtime_error &e) {
            return e.what();
        }
    }

    static mode_t modeOf(const fs::path &path)
    {
        struct stat status{};
        ::stat(path.c_str(), &status);
        return status.st_mode & 07777;
    }

    fs::path dir;
};

// A file, and beside it what may be found under a name instead of a file.
class RegularFile : public AtomicFile {
protected:
    void SetUp() override
    {
        AtomicFile::SetUp();
        writeFileAtomically(dir / "file", Bytes(10, 7));
        fs::create_symlink("file", dir / "link");
        ::mkfifo((dir / "fifo").c_str(), 0600);
        fs::create_symlink("fifo", dir / "link-to-fifo");
        fs::create_symlink("/dev/zero", dir / "link-to-zero");
    }
};

// Only a regular file is read, never more than asked for, and nothing else
// is waited on. In a child, so that a read that hangs fails.
TEST_F(RegularFile, OnlyARegularFileWithinTheSizeIsRead)
{
    const struct {
        const char *name;
        std::size_t maxBytes;
        Links links;
        bool read;
    } cases[] = {
        {"file", 10, Links::notFollowed, true},  {"file", 9, Links::followed, false},
        {"link", 10, Links::followed, true},     {"link", 10, Links::notFollowed, false},
        {"fifo", 10, Links::followed, false},    {"link-to-fifo", 10, Links::followed, false},
        {"link-to-zero", 10, Links::followed, false}, {"missing", 10, Links::followed, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.links == Links::followed ? ", links followed" : ", links not followed") +
                     ", at most " + std::to_string(c.maxBytes));
        const int status = statusOfChild(
            [&] {
                const auto got = readRegularFile(dir / c.name, c.maxBytes, c.links);
                return !got ? 1 : *got == Bytes(10, 7) ? 0 : 2;
            },
            10);
        EXPECT_TRUE(exitedWith(status, c.read ? 0 : 1)) << "wait status " << status;
    }
}

// A fresh file takes the name itself: what a link there named is untouched.
TEST_F(RegularFile, AFreshFileReplacesWhateverHadItsName)
{
    for (const char *name : {"link", "fifo", "link-to-fifo", "link-to-zero"}) {
        SCOPED_TRACE(name);
        writeFreshFile(dir / name, Bytes(3, 1));
        EXPECT_EQ(fs::symlink_status(dir / name).type(), fs::file_type::regular);
        EXPECT_EQ(contents(dir / name), Bytes(3, 1));
    }
    EXPECT_EQ(contents(dir / "file"), Bytes(10, 7));
    EXPECT_THROW(writeFreshFile(dir, Bytes(3, 1)), std::runtime_error);
}

// Replacing only a regular file: through a link, the file it names; a fifo
// or a device is refused before anything is written.
TEST_F(RegularFile, OnlyARegularFileIsReplaced)
{
    replaceRegularFile(dir / "link", Bytes(4, 2));
    EXPECT_TRUE(fs::is_symlink(dir / "link"));
    EXPECT_EQ(contents(dir / "file"), Bytes(4, 2));
    for (const char *name : {"fifo", "link-to-fifo", "link-to-zero"}) {
        SCOPED_TRACE(name);
        try {
            replaceRegularFile(dir / name, Bytes(4, 2));
            ADD_FAILURE() << "written";
        } catch (const std::runtime_error &e) {
            EXPECT_EQ(std::string(e.what()), "Cannot write " + (dir / name).string() + ": not a regular file");
        }
    }
    EXPECT_EQ(fs::symlink_status(dir / "fifo").type(), fs::file_type::fifo);
    EXPECT_EQ(fs::status("/dev/zero").type(), fs::file_type::character);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 5) << "a temporary file was left behind";
}

} // namespace

TEST_F(AtomicFile, ReplacesTheWholeFile)
{
    const fs::path target = dir / "kick.wav";
    writeFileAtomically(target, Bytes(500, 1));
    const Bytes bytes(100, 7);
    writeFileAtomically(target, bytes);
    EXPECT_EQ(contents(target), bytes);
    EXPECT_EQ(entries(), 1u);
}

// A file written without waiting for the disk is replaced just the same.
TEST_F(AtomicFile, UnsyncedWriteReplacesTheWholeFileToo)
{
    const fs::path target = dir / "quor.wav";
    writeFileAtomically(target, Bytes(500, 1), Durability::unsynced);
    const Bytes bytes(100, 7);
    writeFileAtomically(target, bytes, Durability::unsynced);
    EXPECT_EQ(contents(target), bytes);
    EXPECT_EQ(entries(), 1u);
}

// A write beyond the file size limit (as `ulimit -f` sets) is reported like
// a full disk, with the signal at its default action that would otherwise
// end the process: the old file stays exactly as it was, no temporary file
// is left behind.
TEST_F(AtomicFile, FileSizeLimitIsAnErrorThatLeavesNothingBehind)
{
    const Bytes old(100, 9);
    writeFileAtomically(dir / "old.bdf", old);
    for (const char *name : {"old.bdf", "new.wav"}) {
        const fs::path target = dir / name;
        const int status = statusOfChild([&] {
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit small{};
            ::getrlimit(RLIMIT_FSIZE, &small);
            small.rlim_cur = 10;
            ::setrlimit(RLIMIT_FSIZE, &small);
            const std::string error = errorWriting(target, Bytes(50000, 3));
            return error.find("File too large") != std::string::npos ? 0 : 1;
        });
        EXPECT_TRUE(exitedWith(status, 0)) << name << ": wait status " << status;
        EXPECT_EQ(contents(dir / "old.bdf"), old);
        EXPECT_EQ(entries(), 1u) << name;
    }
}

TEST_F(AtomicFile, UnwritableTargetsAreReported)
{
    fs::create_directory(dir / "folder");
    for (const fs::path &target : {dir / "missing" / "kick.wav", dir / "folder"}) {
        const std::string error = errorWriting(target, Bytes(4, 0));
        EXPECT_NE(error.find(target.string()), std::string::npos) << target << ": " << error;
    }
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    EXPECT_EQ(entries(), 1u);
}

// Whatever name the file system takes works, up to the longest; the
// temporary file must not need a longer one.
TEST_F(AtomicFile, AnyValidNameWorks)
{
    struct Case {
        std::size_t length;
        const char *error; // "" when the name is valid
    };
    for (const Case c : {Case{1, ""}, Case{200, ""}, Case{249, ""}, Case{255, ""}, Case{256, "File name too long"}}) {
        const fs::path target = dir / std::string(c.length, 'k');
        const std::string error = errorWriting(target, Bytes(60, 5));
        EXPECT_NE(error.find(c.error), std::string::npos) << c.length << ": " << error;
        std::error_code tooLong;
        EXPECT_EQ(fs::exists(target, tooLong), *c.error == '\0') << c.length;
        fs::remove(target, tooLong);
        EXPECT_EQ(entries(), 0u) << c.length;
    }
}

TEST_F(AtomicFile, ReplacedFileKeepsItsPermissionBits)
{
    const mode_t previousMask = ::umask(022);
    for (const mode_t mode : {0600, 0640, 0755, 0604, 0666}) {
        const fs::path target = dir / "kept.wav";
        writeFileAtomically(target, Bytes(10, 1));
        ::chmod(target.c_str(), mode);
        writeFileAtomically(target, Bytes(20, 2));
        EXPECT_EQ(modeOf(target), mode) << std::oct << mode;
        EXPECT_EQ(contents(target), Bytes(20, 2));
    }
    writeFileAtomically(dir / "fresh.wav", Bytes(1, 1));
    EXPECT_EQ(modeOf(dir / "fresh.wav"), 0644u) << "a new file gets the umask's bits";
    ::umask(previousMask);
}

// Through a symbolic link the file it names is replaced; the link stays.
TEST_F(AtomicFile, LinkedFileIsReplacedAndTheLinkStays)
{
    fs::create_directory(dir / "samples");
    writeFileAtomically(dir / "samples" / "kick.wav", Bytes(10, 1));
    fs::create_symlink("samples/kick.wav", dir / "kick.wav");
    writeFileAtomically(dir / "kick.wav", Bytes(30, 4));
    EXPECT_TRUE(fs::is_symlink(dir / "kick.wav"));
    EXPECT_EQ(contents(dir / "samples" / "kick.wav"), Bytes(30, 4));
    EXPECT_EQ(entries(), 2u);
}

// Refused as a shell's `>` would refuse it, and a file nobody may write
// counts as read-only for root too. Both before any byte is written.
TEST_F(AtomicFile, FileTheUserMayNotWriteIsRefused)
{
    const Bytes old(100, 9);
    const fs::path readOnly = dir / "read-only.bdf";
    writeFileAtomically(readOnly, old);
    ::chmod(readOnly.c_str(), 0444);
    EXPECT_NE(errorWriting(readOnly, Bytes(5, 1)).find("Permission denied"), std::string::npos);
    EXPECT_EQ(contents(readOnly), old);
    EXPECT_EQ(modeOf(readOnly), 0444u);
    EXPECT_EQ(entries(), 1u);
}

// Someone else's file in a folder anyone may write: the folder would let the
// file be replaced, the file's own permissions forbid it.
TEST_F(AtomicFile, SomeoneElsesFileIsRefusedToAnOrdinaryUser)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to set up another user's file";
    const Bytes old(100, 9);
    const fs::path theirs = dir / "theirs.wav";
    writeFileAtomically(theirs, old);
    ::chmod(theirs.c_str(), 0644);
    ::chmod(dir.c_str(), 0777);
    const int status = statusOfChild([&] {
        if (!becomeOrdinaryUser())
            return 2;
        return errorWriting(theirs, Bytes(5, 1)).find("Permission denied") != std::string::npos ? 0 : 1;
    });
    EXPECT_TRUE(exitedWith(status, 0)) << "wait status " << status;
    EXPECT_EQ(contents(theirs), old);
    EXPECT_EQ(entries(), 1u);
}

// Root saving over a user's file leaves it the user's.
TEST_F(AtomicFile, ReplacedFileKeepsItsOwnerWhenRootWrites)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file away";
    const fs::path target = dir / "users.wav";
    writeFileAtomically(target, Bytes(10, 1));
    ASSERT_EQ(::chown(target.c_str(), kNobody, kNobody), 0);
    writeFileAtomically(target, Bytes(10, 2));
    struct stat status{};
    ::stat(target.c_str(), &status);
    EXPECT_EQ(status.st_uid, kNobody);
    EXPECT_EQ(status.st_gid, kNobody);
}

// What cannot be replaced is written to directly and stays what it is: a
// device, a fifo, and a link to an open descriptor as /dev/stdout is. Each
// case runs in a child, so that a writer waiting for a reader that never
// comes fails instead of hanging.
TEST_F(AtomicFile, DevicesFifosAndDescriptorsAreWrittenDirectly)
{
    const Bytes bytes(50, 6);
    struct Case {
        const char *name;
        std::function<fs::path()> make;  // the output, made in dir
        std::function<Bytes()> received; // what reached its reader
        fs::file_type type;              // what the output still is afterwards
    };
    int pipeEnds[2] = {-1, -1};
    std::thread reader;
    Bytes fromFifo;
    const std::vector<Case> cases{
        {"device",
         [&] {
             const fs::path node = dir / "null";
             if (::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
                 return node;
             return ::geteuid() == 0 ? fs::path() : fs::path("/dev/null"); // a user cannot replace /dev/null
         },
         [] { return Bytes(50, 6); }, fs::file_type::character},
        {"fifo",
         [&] {
             const fs::path fifo = dir / "fifo";
             ::mkfifo(fifo.c_str(), 0600);
             reader = std::thread([&fromFifo, fifo] { fromFifo = contents(fifo); });
             return fifo;
         },
         [&] {
             reader.join();
             return fromFifo;
         },
         fs::file_type::fifo},
        {"standard output",
         [&] {
             ::pipe(pipeEnds);
             const fs::path link = dir / "stdout";
             fs::create_symlink("/proc/self/fd/" + std::to_string(pipeEnds[1]), link);
             return link;
         },
         [&] {
             ::close(pipeEnds[1]);
             Bytes got(100);
             got.resize(static_cast<std::size_t>(std::max<ssize_t>(0, ::read(pipeEnds[0], got.data(), got.size()))));
             return got;
         },
         fs::file_type::symlink},
    };
    for (const Case &c : cases) {
        const int status = statusOfChild(
            [&] {
                const fs::path output = c.make();
                if (output.empty())
                    return 3;
                const std::string error = errorWriting(output, bytes);
                if (!error.empty())
                    return 1;
                return c.received() == bytes && fs::symlink_status(output).type() == c.type ? 0 : 2;
            },
            10);
        if (exitedWith(status, 3)) {
            std::cout << c.name << ": cannot make a device node here, case skipped\n";
            continue;
        }
        EXPECT_TRUE(exitedWith(status, 0)) << c.name << ": wait status " << status;
        EXPECT_LE(entries(), 1u) << c.name << ": only the output itself";
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
}

// A save that must not wait for another program: a fifo nobody reads is an
// error at once, one with a reader gets the bytes. In a child, so that a
// wait fails instead of hanging.
TEST_F(AtomicFile, AFifoWithoutAReaderIsRefusedWhenWaitingIsNotWanted)
{
    const Bytes bytes(50, 7);
    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto write = [&] {
        writeFileAtomically(fifo, bytes, Durability::synced, LinkAtPath::followed, FifoWithoutReader::refused);
    };

    const int unread = statusOfChild(
        [&] {
            try {
                write();
                return 1;
            } catch (const std::runtime_error &e) {
                return std::string(e.what()) == "Cannot write " + fifo.string() + ": no program is reading from it" ? 0
                                                                                                                     : 2;
            }
        },
        10);
    EXPECT_TRUE(exitedWith(unread, 0)) << "wait status " << unread;
    EXPECT_EQ(fs::symlink_status(fifo).type(), fs::file_type::fifo);

    const int read = statusOfChild(
        [&] {
            const int readEnd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
            write();
            Bytes got(100);
            got.resize(static_cast<std::size_t>(std::max<ssize_t>(0, ::read(readEnd, got.data(), got.size()))));
            return got == bytes ? 0 : 1;
        },
        10);
    EXPECT_TRUE(exitedWith(read, 0)) << "wait status " << read;
    EXPECT_EQ(entries(), 1u) << "only the fifo itself";
}
