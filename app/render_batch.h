#pragma once

#include "atomic_file.h"
#include "controls.h"
#include "export_format.h"
#include "kick_tuning.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quor {

struct RenderJob {
    std::optional<std::filesystem::path> preset; // read for the kick; none: `positions`
    std::filesystem::path output;
    ControlPositions positions{}; // the kick without a preset; the start-up settings unless set
    KickTuning tuning{};
};

// The positions a job renders: its preset's (or its own), tuned. Throws
// std::runtime_error.
ControlPositions positionsOfJob(const RenderJob &job);

// What becomes of an output that exists already.
enum class ExistingOutput {
    kept,        // reported, unless it holds what would be written (a folder without --force)
    replaced,    // the entry itself, a link included, gives way to the new file (a folder with --force)
    overwritten, // as Save to Wav writes: through a link to a file, into a fifo or a device (-o)
};

struct BatchSettings {
    ExportFormat format;
    std::uint32_t seed = 0;
    ExistingOutput existing = ExistingOutput::kept;
    bool showProgress = false; // "N of M" on `err`, for a terminal
};

// Where a preset's sound goes in a folder: the preset's name with the
// format's extension ("deep.bdf" -> DIR/deep.flac).
std::filesystem::path outputInFolder(const std::filesystem::path &preset, const std::filesystem::path &folder,
                                     SampleFormat format);

// Creates the folder (and its parents) when missing; false, after a line on
// `err` prefixed with `command`, when it cannot.
bool createOutputFolder(const std::filesystem::path &folder, std::string_view command, std::ostream &err);

// Writes `bytes` as the whole of `output`, an existing output treated as
// `existing` says: a kept one that already holds exactly these bytes is no
// error. Throws std::runtime_error.
void writeOutput(const std::filesystem::path &output, std::span<const std::uint8_t> bytes, ExistingOutput existing,
                 Durability durability = Durability::synced);

// What became of a job of a batch.
enum class JobOutcome : std::uint8_t {
    written,  // its output holds its kick
    failed,   // reported
    leftOut,  // not started: the process was asked to end
};

// A file a batch writes once its kicks are done, from what became of them (a
// pack's SFZ instrument).
struct FollowingOutput {
    std::filesystem::path output;
    std::string bytes;
};
using FollowingOutputs = std::function<std::vector<FollowingOutput>(std::span<const JobOutcome> outcomes)>;

// The jobs of a batch, made as they are needed, so that a batch of many
// kicks starts on the first at once.
struct BatchJobs {
    std::size_t count = 0;
    std::function<RenderJob(std::size_t index)> at; // called from any thread
    std::vector<std::filesystem::path> presets;      // every preset the jobs read
};

// Renders and writes every job, spread over all cores, then the outputs that
// `following` gives, if any. A job that fails (an unreadable preset, an
// existing output kept, an output an earlier job already writes, an output
// that is one of the presets read, a write error) is reported on `err`,
// prefixed with `command`, in the order of the jobs, each distinct reason
// once (an unreadable preset of many jobs once); the others are still
// written. The following outputs are refused and reported alike. Each preset
// is read once; what the batch does before its first kick costs a look at
// each preset, not at each job. A request to end the process (SIGTERM,
// SIGINT, SIGHUP) waits until the kicks being written are in place; the
// batch then says how many kicks it leaves out, and the request takes
// effect. Returns the number of jobs and following outputs failed or left
// out.
std::size_t renderBatch(const BatchJobs &jobs, const BatchSettings &settings, std::string_view command,
                        std::ostream &err, const FollowingOutputs &following = {});
std::size_t renderBatch(std::span<const RenderJob> jobs, const BatchSettings &settings, std::string_view command,
                        std::ostream &err, const FollowingOutputs &following = {});

} // namespace quor
