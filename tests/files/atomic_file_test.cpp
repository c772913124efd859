#include "atomic_file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <vector>

using namespace quor;
namespace fs = std::filesystem;

namespace {

class AtomicFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("quor-atomic-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::vector<std::uint8_t> contents(const fs::path &path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::size_t entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {})); }

    fs::path dir;
};

} // namespace

// Both for a user's file, which waits for the disk, and for a scratch file,
// which does not.
constexpr Durability kDurabilities[] = {Durability::onDisk, Durability::replacedWhole};

TEST_F(AtomicFile, ReplacesTheWholeFile)
{
    for (const Durability durability : kDurabilities) {
        SCOPED_TRACE(static_cast<int>(durability));
        const fs::path target = dir / "kick.wav";
        writeFileAtomically(target, std::vector<std::uint8_t>(500, 1), durability);
        const std::vector<std::uint8_t> bytes(100, 7);
        writeFileAtomically(target, bytes, durability);
        EXPECT_EQ(contents(target), bytes);
        EXPECT_EQ(entries(), 1u);
    }
}

// A write that fails halfway (here: the file size limit) leaves the old file
// exactly as it was and no temporary file behind.
TEST_F(AtomicFile, FailedWriteKeepsThePreviousFile)
{
    for (const Durability durability : kDurabilities) {
        SCOPED_TRACE(static_cast<int>(durability));
        const fs::path target = dir / "deep.bdf";
        const std::vector<std::uint8_t> old(100, 9);
        writeFileAtomically(target, old);

        rlimit saved{};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 10;
        ::setrlimit(RLIMIT_FSIZE, &small);
        EXPECT_THROW(writeFileAtomically(target, std::vector<std::uint8_t>(50000, 3), durability), std::runtime_error);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);

        EXPECT_EQ(contents(target), old);
        EXPECT_EQ(entries(), 1u);
    }
}

TEST_F(AtomicFile, UnwritableTargetsAreReported)
{
    fs::create_directory(dir / "folder");
    for (const fs::path &target : {dir / "missing" / "kick.wav", dir / "folder"}) {
        try {
            writeFileAtomically(target, std::vector<std::uint8_t>(4, 0));
            ADD_FAILURE() << target;
        } catch (const std::runtime_error &e) {
            EXPECT_NE(std::string(e.what()).find(target.string()), std::string::npos) << e.what();
        }
    }
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    EXPECT_EQ(entries(), 1u);
}
