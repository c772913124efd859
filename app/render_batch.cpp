#include "render_batch.h"

#include "atomic_file.h"
#include "file_write.h"
#include "parallel_jobs.h"
#include "rendered_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <mutex>
#include <set>
#include <string>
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

std::string refusalToReplace(const fs::path &output, bool replaceExisting)
{
    std::error_code error;
    if (!replaceExisting && fs::exists(fs::symlink_status(output, error)))
        return output.string() + " exists (--force replaces it)";
    return {};
}

namespace {

// Why a job cannot even start, or an empty string.
std::string refusal(const RenderJob &job, bool replaceExisting, std::set<fs::path> &outputsTaken)
{
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(job.output, error);
    if (!outputsTaken.insert(error ? job.output : canonical).second)
        return job.output.string() + " is the output of an earlier preset as well";
    return refusalToReplace(job.output, replaceExisting);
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
    std::vector<std::string> failures(jobs.size());
    std::set<fs::path> outputsTaken;
    for (std::size_t i = 0; i < jobs.size(); ++i)
        failures[i] = refusal(jobs[i], settings.replaceExisting, outputsTaken);

    // A single file is synced on its own; many are flushed together at the end.
    const bool flushAtEnd = jobs.size() > 1;
    std::mutex progressLock;
    std::size_t finished = 0;
    // Ctrl-C waits in every thread (the workers inherit the mask) until the
    // kicks being written are in place, then ends the process: no
    // temporary file is left behind, and no new kick is started meanwhile.
    const SignalsHeld endOnlyBetweenKicks = endRequestsDeferred();
    runOnAllCores(jobs.size(), [&](std::size_t i) {
        if (endRequestWaiting())
            return;
        if (failures[i].empty()) {
            try {
                writeFileAtomically(jobs[i].output, renderedFile(jobs[i].preset, settings.format, settings.seed),
                                    flushAtEnd ? Durability::unsynced : Durability::synced);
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
    return failed;
}

} // namespace quor
