/*
 * Moves samples between the byte image and int16 arrays, two bytes per slot, and writes the
 * 44-byte header that turns the image's first kWavFileBytes into a mono 16-bit PCM WAV file.
 */
#include "sample_image.h"

#include <cstring>

namespace quor {

namespace {
void putLe32(std::uint8_t *at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}
void putLe16(std::uint8_t *at, std::uint16_t value)
{
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}
} // namespace

void SampleImage::readSlots(std::size_t first, std::span<std::int16_t> values) const
{
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<std::int16_t>(slot(first + i));
}

void SampleImage::writeSlots(std::size_t first, std::span<const std::int16_t> values)
{
    for (std::size_t i = 0; i < values.size(); ++i)
        setSlot(first + i, values[i]);
}

void SampleImage::writeHeader()
{
    std::uint8_t *h = bytes_.data();
    std::memcpy(h, "RIFF", 4);
    // The RIFF size counts everything after its own 8 bytes: 50,000 − 8 = 49,992.
    putLe32(h + 4, kWavFileBytes - 8);
    std::memcpy(h + 8, "WAVE", 4);
    std::memcpy(h + 12, "fmt ", 4);
    putLe32(h + 16, 16);
    putLe16(h + 20, 1); // PCM
    putLe16(h + 22, 1); // mono
    putLe32(h + 24, kSampleRate);
    // Byte rate is 44,100 samples × 2 bytes = 88,200 per second; block align 2 is one 16-bit mono
    // sample.
    putLe32(h + 28, kSampleRate * 2);
    putLe16(h + 32, 2);
    putLe16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    // Data chunk size is 50,000 − 44 = 49,956 bytes, which is 24,978 samples.
    putLe32(h + 40, kWavFileBytes - kWavHeaderBytes);
}

} // namespace quor
