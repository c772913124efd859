/*
 * Checks the preset file format through presetRecordOf, presetFileImage, writePresetFile and
 * readPresetFile: the words of the default positions, the 100-byte little-endian image of words 0
 * to 24, a round trip through disk, and how reading overlays a file onto a record. Reading
 * replaces only the bytes the file holds, leaving later words and the high bytes of a partial word
 * as they were. It refuses anything but a regular file with a reason and leaves the record
 * untouched. The PresetFile fixture gives each test process its own temporary directory.
 */
#include "preset_record.h"

#include "child_process.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace quor;
namespace fs = std::filesystem;

namespace {

class PresetFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the name keeps test processes that run at once from sharing a
        // directory.
        dir = fs::temp_directory_path() / ("quor-presets-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path fileWith(std::vector<std::uint8_t> bytes)
    {
        const fs::path path = dir / "raw.bdf";
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the path is returned; each call overwrites the same raw.bdf.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()), bytes.size());
        return path;
    }

    fs::path dir;
};

// A record with every word set to one value, so words that a read leaves alone can be told from
// those it wrote.
PresetRecord recordOf(std::int32_t fill)
{
    PresetRecord r;
    r.words.fill(fill);
    return r;
}

} // namespace

TEST(PresetRecord, InitialPositionsGiveTheDocumentedWords)
{
    const PresetRecord r = presetRecordOf(ControlPositions{});
    const std::vector<std::int32_t> expected{0, 0, 1000, 280, 100, 50, 900, 500, 2400, 46, 1000, 250, 0,
                                             0, 0, 0, 0, 0, 20, 10, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::vector(r.words.begin(), r.words.begin() + 25), expected);
    // Words past 24 lie outside the file image and stay zero.
    EXPECT_TRUE(std::all_of(r.words.begin() + 25, r.words.end(), [](int w) { return w == 0; }));
}

TEST(PresetRecord, FileImageIsLittleEndian)
{
    PresetRecord r;
    r.words[1] = -12600; // 0xFFFFCEC8
    r.words[24] = 0x01020304;
    const auto bytes = presetFileImage(r);
    // -12600 is 0xFFFFCEC8, stored lowest byte first as C8 CE FF FF; word 24 fills bytes 96 to 99,
    // the last of the 100.
    EXPECT_EQ((std::vector(bytes.begin() + 4, bytes.begin() + 8)), (std::vector<std::uint8_t>{0xC8, 0xCE, 0xFF, 0xFF}));
    EXPECT_EQ((std::vector(bytes.begin() + 96, bytes.end())), (std::vector<std::uint8_t>{4, 3, 2, 1}));
}

TEST_F(PresetFile, WriteThenReadRoundTrips)
{
    ControlPositions c;
    c.dcOffset = -300;
    c.osc2On = c.doubleGain = true;
    c.clickDecay = 50;
    const fs::path path = dir / "deep.bdf";
    writePresetFile(path, presetRecordOf(c));
    EXPECT_EQ(fs::file_size(path), 100u);
    // Filling the record with 77 first shows that the read replaced words 0 to 24 and nothing
    // after them.
    PresetRecord read = recordOf(77);
    std::string error;
    ASSERT_TRUE(readPresetFile(path, read, error)) << error;
    const PresetRecord written = presetRecordOf(c);
    EXPECT_TRUE(std::equal(read.words.begin(), read.words.begin() + 25, written.words.begin()));
    EXPECT_EQ(read.words[25], 77); // beyond the file image: untouched
}

// A short file replaces only what it covers; extra bytes are ignored.
TEST_F(PresetFile, ShortEmptyAndLongFiles)
{
    struct Case {
        std::size_t size;
        int lastReplacedWord;
    };
    // 40 bytes cover words 0 to 9, an empty file covers none, and both 100 and 150 bytes cover
    // words 0 to 24, since anything after byte 99 is ignored.
    for (const Case c : {Case{40, 9}, Case{0, -1}, Case{100, 24}, Case{150, 24}}) {
        PresetRecord r = recordOf(-5);
        std::string error;
        ASSERT_TRUE(readPresetFile(fileWith(std::vector<std::uint8_t>(c.size, 0)), r, error)) << error;
        for (int w = 0; w < 100; ++w)
            EXPECT_EQ(r.words[w], w <= c.lastReplacedWord ? 0 : -5) << "size " << c.size << " word " << w;
    }
}

TEST_F(PresetFile, PartialWordReplacesItsLowBytes)
{
    PresetRecord r = recordOf(0x11223344);
    std::vector<std::uint8_t> bytes(41, 0);
    // Byte 40 is the lowest byte of word 10, so only that byte of 0x11223344 becomes 0xAA.
    bytes[40] = 0xAA;
    std::string error;
    ASSERT_TRUE(readPresetFile(fileWith(bytes), r, error));
    EXPECT_EQ(r.words[10], 0x112233AA);
    EXPECT_EQ(r.words[11], 0x11223344);
}

// Only a regular file is read: anything else fails at once with its reason
// (a fifo without a writer would otherwise wait for ever, /dev/zero would
// pass for an empty preset), and leaves the record alone. In a child, so a
// wait fails the test instead of hanging it.
TEST_F(PresetFile, OnlyRegularFilesAreReadOthersFailWithAReason)
{
    ::mkfifo((dir / "fifo.bdf").c_str(), 0600);
    struct Case {
        fs::path path;
        const char *reason;
    };
    for (const Case &c : {Case{dir / "nothing.bdf", "No such file"}, Case{dir, "Is a directory"},
                          Case{dir / "fifo.bdf", "not a regular file"}, Case{"/dev/zero", "not a regular file"}}) {
        // The child exits 0 only if the read failed, the error names the reason and the record is
        // still all 3s; the 5-second alarm ends a read that blocks.
        const int status = statusOfChild(
            [&] {
                PresetRecord r = recordOf(3);
                std::string error;
                const bool read = readPresetFile(c.path, r, error);
                return !read && error.find(c.reason) != std::string::npos && r == recordOf(3) ? 0 : 1;
            },
            5);
        EXPECT_TRUE(exitedWith(status, 0)) << c.path << ": wait status " << status;
    }
}
