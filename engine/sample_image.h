#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace quor {

inline constexpr std::size_t kImageBytes = 100000;
inline constexpr std::size_t kWavFileBytes = 50000;
inline constexpr std::size_t kWavHeaderBytes = 44;
inline constexpr int kFirstRenderedSlot = 35;
inline constexpr std::uint32_t kSampleRate = 44100; // samples per second of every sound

// The sound as 50,000 signed 16-bit little-endian slots; its first 50,000
// bytes are exactly a WAV file (header, 13 silent samples, the kick).
class SampleImage {
public:
    int slot(std::size_t p) const
    {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes_[2 * p] | (bytes_[2 * p + 1] << 8)));
    }

    // Stores the low 16 bits: values outside the 16-bit range wrap.
    void setSlot(std::size_t p, int value)
    {
        bytes_[2 * p] = static_cast<std::uint8_t>(value & 0xFF);
        bytes_[2 * p + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    }

    // Slots from `first` on, as many as `values` holds, as numbers to work on
    // and back: effects that visit every slot many times work on those.
    void readSlots(std::size_t first, std::span<std::int16_t> values) const;
    void writeSlots(std::size_t first, std::span<const std::int16_t> values);

    void writeHeader();

    std::span<const std::uint8_t> fileImage() const { return {bytes_.data(), kWavFileBytes}; }
    std::span<const std::uint8_t> bytes() const { return bytes_; }

private:
    std::array<std::uint8_t, kImageBytes> bytes_{};
};

} // namespace quor
