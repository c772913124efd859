/*
 * Converts between control positions, 100-word records and the 100-byte little-endian preset file.
 * presetRecordOf places each control's position at its preset word. presetFileImage lays out the
 * first 25 words byte by byte. overlayPresetBytes writes a short read over that image and parses
 * it back, so anything not read keeps its value. readPresetFile opens the file without blocking,
 * checks its type and reads up to 100 bytes into a record. writePresetFile hands the image to the
 * atomic writer.
 */
#include "preset_record.h"

#include "atomic_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quor {

PresetRecord presetRecordOf(const ControlPositions &positions)
{
    PresetRecord record;
    for (const ControlSpec &control : kControls)
        record.words[static_cast<std::size_t>(control.presetWord)] = positions[control.id];
    return record;
}

std::array<std::uint8_t, kPresetFileBytes> presetFileImage(const PresetRecord &record)
{
    std::array<std::uint8_t, kPresetFileBytes> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(record.words[i / 4]) >> (8 * (i % 4)));
    return bytes;
}

void overlayPresetBytes(PresetRecord &record, std::span<const std::uint8_t> bytes)
{
    auto image = presetFileImage(record);
    // A short file replaces only its prefix. With 10 bytes, words 0 and 1 are replaced, and word 2
    // keeps its upper two bytes. Words 25 to 99 lie beyond the image and are never touched.
    std::copy_n(bytes.begin(), std::min(bytes.size(), image.size()), image.begin());
    for (std::size_t word = 0; word < image.size() / 4; ++word) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value |= std::uint32_t{image[4 * word + i]} << (8 * i);
        record.words[word] = static_cast<std::int32_t>(value);
    }
}

namespace {

// Reads up to `bytes.size()` bytes; the count read, or -1 with errno set.
ssize_t readUpTo(int fd, std::span<std::uint8_t> bytes)
{
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got == 0)
            break;
        // An interrupted read is retried; its negative count adds nothing to filled.
        if (got < 0 && errno != EINTR)
            return -1;
        filled += static_cast<std::size_t>(std::max<ssize_t>(got, 0));
    }
    return static_cast<ssize_t>(filled);
}

} // namespace

bool readPresetFile(const std::filesystem::path &path, PresetRecord &record, std::string &error)
{
    // Opened without waiting, so that a fifo given by mistake cannot hang
    // the program, and read only when it is a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    std::array<std::uint8_t, kPresetFileBytes> bytes{};
    struct stat status{};
    // Every failure branch leaves filled at -1, which is the only signal the later check reads.
    ssize_t filled = -1;
    if (::fstat(fd, &status) != 0)
        error = std::strerror(errno);
    else if (S_ISDIR(status.st_mode))
        error = std::strerror(EISDIR);
    else if (!S_ISREG(status.st_mode))
        error = "not a regular file";
    else if ((filled = readUpTo(fd, bytes)) < 0)
        error = std::strerror(errno);
    ::close(fd);
    if (filled < 0)
        return false;
    // Only the bytes actually read overlay the record, so an empty file leaves it unchanged.
    overlayPresetBytes(record, std::span(bytes).first(static_cast<std::size_t>(filled)));
    return true;
}

void writePresetFile(const std::filesystem::path &path, const PresetRecord &record)
{
    writeFileAtomically(path, presetFileImage(record), Durability::synced, LinkAtPath::followed,
                        FifoWithoutReader::refused);
}

} // namespace quor
