#include "render_batch.h"

#include "existing_file.h"
#include "file_write.h"
#include "parallel_jobs.h"
#include "rendered_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace quor {

namespace fs = std::filesystem;

fs::path outputInFolder(const fs::path &preset, const fs::path &folder, SampleFormat format)
{
    fs::path name = preset.filename();
    name.replace_extension(sampleFormatSpec(format).extension);
    return folder / name;
}

bool createOutputFolder(const fs::path &folder, std::string_view command, std::ostream &err)
{
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        err << command << ": cannot create " << folder.string() << ": " << error.message() << '\n';
    return !error;
}

ControlPositions positionsOfJob(const RenderJob &job)
{
    const ControlPositions positions = job.preset ? positionsOfPreset(*job.preset) : job.positions;
    try {
        return tuned(positions, job.tuning);
    } catch (const std::runtime_error &e) {
        throw std::runtime_error((job.preset ? job.preset->string() : "the start-up kick") + ": " + e.what());
    }
}

void writeOutput(const fs::path &output, std::span<const std::uint8_t> bytes, ExistingOutput existing,
                 Durability durability)
{
    std::error_code error;
    if (existing == ExistingOutput::kept && fs::exists(fs::symlink_status(output, error))) {
        if (holdsExactly(output, bytes))
            return; // written before by the same command
        throw std::runtime_error(output.string() + " exists (--force replaces it)");
    }
    writeFileAtomically(output, bytes, durability,
                        existing == ExistingOutput::overwritten ? LinkAtPath::followed : LinkAtPath::replaced);
}

namespace {

using FileId = std::pair<dev_t, ino_t>;

std::optional<FileId> fileId(const fs::path &path)
{
    struct stat status{};
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return FileId{status.st_dev, status.st_ino};
}

std::string nameOfKick(const RenderJob &job) { return job.preset ? job.preset->string() : "the start-up settings"; }

// Why each job cannot even start, or an empty string: its output is one of
// the presets read (also through a link), or an earlier job's output.
std::vector<std::string> refusals(std::span<const RenderJob> jobs)
{
    std::map<FileId, fs::path> inputs;
    for (const RenderJob &job : jobs)
        if (const auto id = job.preset ? fileId(*job.preset) : std::nullopt)
            inputs.emplace(*id, *job.preset);
    std::vector<std::string> reasons(jobs.size());
    std::map<fs::path, const RenderJob *> outputsTaken;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const RenderJob &job = jobs[i];
        if (const auto id = fileId(job.output)) {
            if (const auto input = inputs.find(*id); input != inputs.end()) {
                reasons[i] = job.output.string() + " not written: it is the preset " + input->second.string();
                continue;
            }
        }
        // The folder's links resolved, not a link at the output: that one is
        // replaced, not followed.
        std::error_code error;
        const fs::path folder = fs::weakly_canonical(fs::absolute(job.output, error).parent_path(), error);
        const auto [taken, first] = outputsTaken.emplace(error ? job.output : folder / job.output.filename(), &job);
        if (!first)
            reasons[i] = nameOfKick(job) + " skipped: " + job.output.string() + " is the output of " +
                         nameOfKick(*taken->second) + " already";
    }
    return reasons;
}

// One flush of each folder's file system when the batch is done, instead of
// one per file: a per-file sync costs more than rendering the kick.
std::string syncFolder(const fs::path &folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::syncfs(fd) != 0) {
        const std::string reason = std::strerror(errno);
        if (fd >= 0)
            ::close(fd);
        return "cannot flush " + folder.string() + " to the disk: " + reason;
    }
    ::close(fd);
    return {};
}

} // namespace

std::size_t renderBatch(std::span<const RenderJob> jobs, const BatchSettings &settings, std::string_view command,
                        std::ostream &err)
{
    std::vector<std::string> failures = refusals(jobs);

    // A single file is synced on its own; many are flushed together at the end.
    const bool flushAtEnd = jobs.size() > 1;
    std::mutex progressLock;
    std::size_t finished = 0;
    std::atomic<std::size_t> leftOut{0};
    // Ctrl-C waits in every thread (the workers inherit the mask) until the
    // kicks being written are in place, then ends the process: no
    // temporary file is left behind, and no new kick is started meanwhile.
    const SignalsHeld endOnlyBetweenKicks = endRequestsDeferred();
    runOnAllCores(jobs.size(), [&](std::size_t i) {
        if (endRequestWaiting()) {
            if (failures[i].empty())
                ++leftOut;
            return;
        }
        if (failures[i].empty()) {
            try {
                const RenderJob &job = jobs[i];
                writeOutput(job.output,
                            renderedFile(positionsOfJob(job), settings.format, settings.seed),
                            settings.existing, flushAtEnd ? Durability::unsynced : Durability::synced);
            } catch (const std::exception &e) {
                failures[i] = e.what();
            }
        }
        if (settings.showProgress) {
            const std::lock_guard lock(progressLock);
            err << '\r' << command << ": " << ++finished << " of " << jobs.size() << std::flush;
        }
    });
    if (settings.showProgress)
        err << '\n';

    std::set<fs::path> folders;
    for (std::size_t i = 0; i < jobs.size() && flushAtEnd; ++i)
        if (failures[i].empty())
            folders.insert(jobs[i].output.parent_path());
    for (const fs::path &folder : folders)
        if (const std::string failure = syncFolder(folder); !failure.empty()) {
            err << command << ": " << failure << '\n';
            return jobs.size(); // nothing written can be counted on
        }

    std::size_t failed = 0;
    for (const std::string &failure : failures)
        if (!failure.empty()) {
            err << command << ": " << failure << '\n';
            ++failed;
        }
    if (leftOut > 0)
        err << command << ": stopped early: " << leftOut << " of " << jobs.size() << " kicks not rendered\n";
    return failed + leftOut;
}

} // namespace quor
