#include "existing_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace quor;
namespace fs = std::filesystem;

namespace {

// Only a regular file of exactly these bytes holds them; nothing else is
// opened, so neither a link nor a fifo leads the comparison astray or makes
// it wait.
TEST(ExistingFile, HoldsExactlyOnlyARegularFileOfTheSameBytes)
{
    const fs::path dir = fs::temp_directory_path() / ("quor-existing-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::vector<std::uint8_t> bytes{'k', 'i', 'c', 'k'};
    std::ofstream(dir / "same") << "kick";
    std::ofstream(dir / "other") << "kicK";
    std::ofstream(dir / "longer") << "kicks";
    std::ofstream(dir / "shorter") << "kic";
    std::ofstream(dir / "empty").close();
    fs::create_symlink("same", dir / "link");
    ::mkfifo((dir / "fifo").c_str(), 0600);
    fs::create_directory(dir / "folder");
    const struct {
        const char *name;
        bool holds;
    } cases[] = {{"same", true},   {"other", false}, {"longer", false}, {"shorter", false}, {"empty", false},
                 {"link", false},  {"fifo", false},  {"folder", false}, {"missing", false}};
    for (const auto &c : cases)
        EXPECT_EQ(holdsExactly(dir / c.name, bytes), c.holds) << c.name;
    EXPECT_TRUE(holdsExactly(dir / "empty", {}));
    fs::remove_all(dir);
}

} // namespace
