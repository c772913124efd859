#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>

namespace quor {

// How an exported kick is stored. wav16 at 44,100 Hz is the program's own
// file, byte for byte; everything else goes through libsndfile.
enum class SampleFormat { wav16, wav24, wav32f, flac16, flac24 };

enum class Container { wav, flac };

struct SampleFormatSpec {
    SampleFormat format;
    std::string_view name;      // on the command line
    std::string_view label;     // what the user reads
    std::string_view extension; // with its dot
    Container container;
    int bits;
    bool isFloat;
};

inline constexpr std::array<SampleFormatSpec, 5> kSampleFormats{{
    {SampleFormat::wav16, "wav16", "WAV 16-bit", ".wav", Container::wav, 16, false},
    {SampleFormat::wav24, "wav24", "WAV 24-bit", ".wav", Container::wav, 24, false},
    {SampleFormat::wav32f, "wav32f", "WAV 32-bit float", ".wav", Container::wav, 32, true},
    {SampleFormat::flac16, "flac16", "FLAC 16-bit", ".flac", Container::flac, 16, false},
    {SampleFormat::flac24, "flac24", "FLAC 24-bit", ".flac", Container::flac, 24, false},
}};
static_assert(
    [] {
        for (std::size_t i = 0; i < kSampleFormats.size(); ++i)
            if (static_cast<std::size_t>(kSampleFormats[i].format) != i)
                return false;
        return true;
    }(),
    "kSampleFormats must list the formats in enum order");

// The rate the engine renders at, then the rates it can be converted to.
inline constexpr int kRenderedRate = 44100;
inline constexpr std::array<int, 4> kExportRates{kRenderedRate, 48000, 88200, 96000};

struct ExportFormat {
    SampleFormat sampleFormat = SampleFormat::wav16;
    int rate = kRenderedRate;

    friend bool operator==(const ExportFormat &, const ExportFormat &) = default;
};

const SampleFormatSpec &sampleFormatSpec(SampleFormat format);

std::optional<SampleFormat> sampleFormatNamed(std::string_view name);

// The format a file name asks for: FLAC 16-bit for ".flac" (in any case),
// WAV 16-bit for anything else.
SampleFormat sampleFormatForFile(const std::filesystem::path &path);

bool isExportRate(int rate);

} // namespace quor
