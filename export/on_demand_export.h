#pragma once

#include "export_format.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace quor {

class SampleImage;

// exportedFile and exportSound (sound_export.h) through the export module,
// which the first call loads (see sound_files_module.h): what calls these
// starts without libsndfile and the resampler. Throws std::runtime_error as
// they do, and when the module cannot be loaded. Safe from several threads.
std::vector<std::uint8_t> exportedFileOnDemand(const SampleImage &image, const ExportFormat &format);
void exportSoundOnDemand(const SampleImage &image, const ExportFormat &format, const std::filesystem::path &path);

// Loads the module now, as the first export would: for a program that will
// write sounds at once, so that the libraries take their memory before its
// work does, as they would if it linked them.
void loadSoundFileModule();

} // namespace quor
