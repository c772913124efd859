/*
 * Encodes floats into a complete mono sound file held in memory. libsndfile writes through virtual
 * I/O callbacks into a MemoryFile, a byte vector with a cursor, which the callbacks reach through
 * the user pointer. The SampleFormatSpec picks the container and the encoding. Integer formats are
 * rounded here and handed to libsndfile top-aligned, while float samples pass through unchanged.
 * Closing the handle completes the file before its bytes are moved out.
 */
#include "sound_file_encoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

namespace quor {

namespace {

// A growing byte buffer that libsndfile reads, writes and seeks like a file.
struct MemoryFile {
    std::vector<std::uint8_t> bytes;
    sf_count_t position = 0;
};

MemoryFile &memory(void *user) { return *static_cast<MemoryFile *>(user); }

sf_count_t memoryLength(void *user) { return static_cast<sf_count_t>(memory(user).bytes.size()); }

sf_count_t memorySeek(sf_count_t offset, int whence, void *user)
{
    MemoryFile &file = memory(user);
    // Any whence other than SEEK_CUR or SEEK_END counts from the start. A seek past the end is
    // allowed, and a later write fills the gap.
    const sf_count_t base = whence == SEEK_CUR ? file.position : whence == SEEK_END ? memoryLength(user) : 0;
    if (base + offset < 0)
        return -1;
    file.position = base + offset;
    return file.position;
}

sf_count_t memoryRead(void *to, sf_count_t count, void *user)
{
    MemoryFile &file = memory(user);
    // A position beyond the end reads nothing rather than a negative count.
    const sf_count_t available = std::max<sf_count_t>(0, memoryLength(user) - file.position);
    const sf_count_t n = std::min(count, available);
    if (n > 0)
        std::memcpy(to, file.bytes.data() + file.position, static_cast<std::size_t>(n));
    file.position += n;
    return n;
}

sf_count_t memoryWrite(const void *from, sf_count_t count, void *user)
{
    MemoryFile &file = memory(user);
    const auto end = static_cast<std::size_t>(file.position + count);
    // Growing the vector zero-fills any gap left by an earlier seek past the end.
    if (end > file.bytes.size())
        file.bytes.resize(end);
    std::memcpy(file.bytes.data() + file.position, from, static_cast<std::size_t>(count));
    file.position += count;
    return count;
}

sf_count_t memoryTell(void *user) { return memory(user).position; }

int sndfileFormat(const SampleFormatSpec &spec)
{
    const int container = spec.container == Container::flac ? SF_FORMAT_FLAC : SF_FORMAT_WAV;
    const int encoding = spec.isFloat ? SF_FORMAT_FLOAT : spec.bits == 24 ? SF_FORMAT_PCM_24 : SF_FORMAT_PCM_16;
    return container | encoding;
}

// A sample rounded to `bits` and placed at the top of an int, which is how
// libsndfile takes integers: it keeps the top bits, so nothing is rounded
// twice.
int topAlignedSample(float sample, int bits)
{
    const double scale = std::ldexp(1.0, bits - 1);
    // At 16 bits the scale is 32,768, so 1.0 becomes 32,768 and clamps to 32,767, then a shift of
    // 16 puts it at the top of the int; at 24 bits the scale is 8,388,608 and the shift is 8.
    const double level = std::clamp(std::nearbyint(static_cast<double>(sample) * scale), -scale, scale - 1);
    return static_cast<int>(level) * (1 << (32 - bits));
}

[[noreturn]] void fail(SNDFILE *file, const std::string &what)
{
    throw std::runtime_error(what + ": " + sf_strerror(file));
}

} // namespace

std::vector<std::uint8_t> encodeSoundFile(std::span<const float> samples, int rate, SampleFormat format)
{
    const SampleFormatSpec &spec = sampleFormatSpec(format);
    MemoryFile memoryFile;
    SF_VIRTUAL_IO io{memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = sndfileFormat(spec);
    // sf_close runs on every early exit, and the normal path releases the handle so it can check
    // close's result itself.
    std::unique_ptr<SNDFILE, int (*)(SNDFILE *)> file(sf_open_virtual(&io, SFM_WRITE, &info, &memoryFile),
                                                           sf_close);
    if (!file)
        fail(nullptr, "cannot encode " + std::string(spec.label));
    // The peak chunk of float files carries the time of writing.
    sf_command(file.get(), SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);

    const auto frames = static_cast<sf_count_t>(samples.size());
    sf_count_t written;
    if (spec.isFloat) {
        written = sf_write_float(file.get(), samples.data(), frames);
    } else {
        std::vector<int> levels(samples.size());
        std::ranges::transform(samples, levels.begin(), [&](float s) { return topAlignedSample(s, spec.bits); });
        written = sf_write_int(file.get(), levels.data(), frames);
    }
    if (written != frames)
        fail(file.get(), "cannot encode " + std::string(spec.label));
    // Closing writes the final header into memoryFile, so the bytes are taken only after it.
    if (sf_close(file.release()) != 0)
        throw std::runtime_error("cannot finish " + std::string(spec.label));
    return std::move(memoryFile.bytes);
}

} // namespace quor
