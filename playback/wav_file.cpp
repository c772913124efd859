/*
 * Reads the whole file into memory, checks the RIFF/WAVE header, then walks the chunks to find a
 * 16-bit PCM format chunk and the first data chunk after it. Chunks with other tags are skipped. A
 * data chunk met before any format chunk is rejected. The returned sound holds whole frames only.
 */
#include "wav_file.h"

#include "media_player.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

namespace quor {
namespace {

constexpr int kPcmFormat = 1;
constexpr int kBitsPerSample = 16;
constexpr int kMaxChannels = 8; // the most an SDL device takes

std::vector<std::uint8_t> readWholeFile(const std::string &fileName)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(std::fopen(fileName.c_str(), "rb"), std::fclose);
    if (!file)
        throw PlayerError("Cannot open the sound file \"" + fileName + "\": " + std::strerror(errno));
    std::vector<std::uint8_t> bytes;
    // The file is copied in 64 KiB blocks until fread returns 0. ferror then tells a read error
    // apart from the normal end of the file.
    std::uint8_t block[65536];
    while (const std::size_t got = std::fread(block, 1, sizeof block, file.get()))
        bytes.insert(bytes.end(), block, block + got);
    if (std::ferror(file.get()))
        throw PlayerError("Cannot read the sound file \"" + fileName + "\"");
    return bytes;
}

// Little-endian: the first byte is the lowest one.
std::uint32_t little16(const std::uint8_t *p) { return p[0] | p[1] << 8; }
std::uint32_t little32(const std::uint8_t *p) { return little16(p) | little16(p + 2) << 16; }
bool hasTag(const std::uint8_t *p, std::string_view tag) { return std::memcmp(p, tag.data(), 4) == 0; }

} // namespace

WavSound readWavFile(const std::string &fileName)
{
    const std::vector<std::uint8_t> bytes = readWholeFile(fileName);
    const auto notWav = [&] { return PlayerError("\"" + fileName + "\" is not a WAV file"); };
    if (bytes.size() < 12 || !hasTag(bytes.data(), "RIFF") || !hasTag(bytes.data() + 8, "WAVE"))
        throw notWav();

    WavSound sound;
    bool haveFormat = false;
    // Chunks follow one another, each padded to an even length; a data chunk
    // that claims more than the file holds is played as far as it goes.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint8_t *chunk = bytes.data() + at;
        // The claimed length is clamped to the bytes left after the 8-byte chunk header: a claim
        // of 1000 with 600 bytes remaining gives 600.
        const std::size_t length = std::min<std::size_t>(little32(chunk + 4), bytes.size() - at - 8);
        if (hasTag(chunk, "fmt ")) {
            if (length < 16)
                throw notWav();
            // Offsets count from the start of the chunk, after its 8-byte header: format at 8,
            // channels at 10, rate at 12 and bits per sample at 22.
            const auto format = static_cast<int>(little16(chunk + 8));
            const auto bits = static_cast<int>(little16(chunk + 22));
            if (format != kPcmFormat || bits != kBitsPerSample)
                throw PlayerError("\"" + fileName + "\" does not hold 16-bit PCM sound");
            sound.channels = static_cast<int>(little16(chunk + 10));
            sound.sampleRate = static_cast<int>(little32(chunk + 12));
            if (sound.sampleRate <= 0)
                throw notWav();
            if (sound.channels < 1 || sound.channels > kMaxChannels)
                throw PlayerError("\"" + fileName + "\" has " + std::to_string(sound.channels) +
                                  " channels; a sound device plays 1 to 8");
            haveFormat = true;
        } else if (hasTag(chunk, "data")) {
            if (!haveFormat)
                throw notWav();
            // A trailing partial frame is dropped. With stereo, frameBytes is 4, so a length of
            // 1001 keeps 1000 bytes, or 250 frames. haveFormat guarantees at least one channel, so
            // the divisor is never zero.
            const std::size_t wholeFrameBytes = length - length % sound.frameBytes();
            sound.samples.assign(chunk + 8, chunk + 8 + wholeFrameBytes);
            return sound;
        }
        // Odd-length chunks are followed by a pad byte: a length of 7 advances the position by 16.
        at += 8 + length + length % 2;
    }
    // Reached when no data chunk comes before the end of the file.
    throw notWav();
}

} // namespace quor
