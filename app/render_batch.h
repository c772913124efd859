#pragma once

#include "export_format.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace quor {

struct RenderJob {
    std::optional<std::filesystem::path> preset; // none: the start-up settings
    std::filesystem::path output;
};

struct BatchSettings {
    ExportFormat format;
    std::uint32_t seed = 0;
    bool replaceExisting = false;
    bool showProgress = false; // "N of M" on `err`, for a terminal
};

// Where a preset's sound goes in a folder: the preset's name with the
// format's extension ("deep.bdf" -> DIR/deep.flac).
std::filesystem::path outputInFolder(const std::filesystem::path &preset, const std::filesystem::path &folder,
                                     SampleFormat format);

// Creates the folder (and its parents) when missing; false, after a line on
// `err` prefixed with `command`, when it cannot.
bool createOutputFolder(const std::filesystem::path &folder, std::string_view command, std::ostream &err);

// Why `output` may not be written: it exists and may not be replaced. Empty
// when it may.
std::string refusalToReplace(const std::filesystem::path &output, bool replaceExisting);

// Renders and writes every job, spread over all cores. A job that fails (an
// unreadable preset, an existing output without replaceExisting, an output
// an earlier job already writes, a write error) is reported on a line of its
// own on `err`, prefixed with `command`, in the order of the jobs; the others
// are still written. Returns the number of failed jobs.
std::size_t renderBatch(std::span<const RenderJob> jobs, const BatchSettings &settings, std::string_view command,
                        std::ostream &err);

} // namespace quor
