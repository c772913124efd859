/*
 * Checks readRegularFile, writeFreshFile and replaceRegularFile against a per-process temporary
 * directory that each test starts with a ten-byte file, a link to it, a fifo, a link to the fifo
 * and a link to /dev/zero. Reads run inside statusOfChild and report through the child's exit
 * status, so a read that blocks on the fifo fails one case instead of stalling the run.
 * writeFreshFile must leave a regular file under every name that held something else.
 * replaceRegularFile must write only through to a regular file and refuse the rest without adding
 * entries.
 */
#include "regular_file.h"

#include "atomic_file.h"
#include "child_process.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

using namespace quor;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

class RegularFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the name keeps test processes running at once from sharing one
        // directory.
        dir = fs::temp_directory_path() / ("quor-regular-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        // Ten bytes of 7: what every successful read is compared against, and why a limit of 9
        // must refuse it.
        writeFileAtomically(dir / "file", Bytes(10, 7));
        fs::create_symlink("file", dir / "link");
        ::mkfifo((dir / "fifo").c_str(), 0600);
        fs::create_symlink("fifo", dir / "link-to-fifo");
        // /dev/zero is a character device that never ends, so following this link must be refused
        // rather than read.
        fs::create_symlink("/dev/zero", dir / "link-to-zero");
    }
    void TearDown() override { fs::remove_all(dir); }

    static Bytes contents(const fs::path &path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path dir;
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
                // Exit 1 means nothing was returned and 2 means wrong bytes, so a refused case
                // expecting 1 cannot pass on a bad read.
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
    // dir itself is a directory, which writeFreshFile must refuse to overwrite.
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
    // Five: the file, the link, the fifo and the two other links, exactly what SetUp made.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 5) << "a temporary file was left behind";
}

} // namespace
