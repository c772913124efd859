#pragma once

#include "export_format.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace quor {

class SampleImage;

// What is exported of a sound: the samples of its WAV file (slots 22 to
// 24,999: 13 silent samples, then the kick), 24,978 of them at 44,100 Hz.
inline constexpr std::size_t kFirstExportedSlot = 22;
inline constexpr std::size_t kExportedSamples = 24978;

// The whole file of a sound in a format: the program's own 50,000-byte WAV
// for 16-bit WAV at 44,100 Hz; otherwise the samples scaled to ±1.0
// (÷ 32,768), converted to the rate, and encoded. At 44,100 Hz every format
// holds exactly the 16-bit samples (24-bit ones × 256). Throws
// std::runtime_error when the rate is not one of kExportRates or the
// encoding fails.
std::vector<std::uint8_t> exportedFile(const SampleImage &image, const ExportFormat &format);

// Writes exportedFile() completely or not at all (see writeFileAtomically).
// A save asked for in a window: a fifo that no program reads is an error at
// once, not a wait.
void exportSound(const SampleImage &image, const ExportFormat &format, const std::filesystem::path &path);

} // namespace quor
