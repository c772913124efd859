#include "render_batch.h"

#include "existing_file.h"
#include "file_write.h"
#include "parallel_jobs.h"
#include "rendered_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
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

namespace {

ControlPositions tunedAsTheJobSays(const RenderJob &job, const ControlPositions &positions)
{
    try {
        return tuned(positions, job.tuning);
    } catch (const std::runtime_error &e) {
        throw std::runtime_error((job.preset ? job.preset->string() : "the start-up kick") + ": " + e.what());
    }
}

} // namespace

ControlPositions positionsOfJob(const RenderJob &job)
{
    return tunedAsTheJobSays(job, job.preset ? positionsOfPreset(*job.preset) : job.positions);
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

// The presets a batch reads: each looked at once before the kicks start
// (which file it is, so that no output replaces it) and read once, by the
// first kick that needs it, for all its kicks.
class BatchPresets {
public:
    explicit BatchPresets(std::span<const fs::path> files)
    {
        for (const fs::path &file : files)
            if (byName_.try_emplace(file.native(), presets_.size()).second) {
                presets_.emplace_back(file);
                if (const auto id = fileId(file))
                    files_.emplace(*id, &file);
            }
    }

    // What `job` renders. Throws std::runtime_error.
    ControlPositions positionsOf(const RenderJob &job)
    {
        const auto known = job.preset ? byName_.find(job.preset->native()) : byName_.end();
        if (known == byName_.end())
            return positionsOfJob(job);
        Preset &preset = presets_[known->second];
        std::call_once(preset.read, [&] {
            try {
                preset.positions = positionsOfPreset(preset.file);
            } catch (const std::exception &e) {
                preset.failure = e.what();
            }
        });
        if (!preset.failure.empty())
            throw std::runtime_error(preset.failure);
        return tunedAsTheJobSays(job, preset.positions);
    }

    // Throws std::runtime_error when `output` is one of the presets (also
    // through a link).
    void refuseToReplace(const fs::path &output) const
    {
        if (files_.empty())
            return;
        if (const auto id = fileId(output))
            if (const auto preset = files_.find(*id); preset != files_.end())
                throw std::runtime_error(output.string() + " not written: it is the preset " + preset->second->string());
    }

private:
    struct Preset {
        explicit Preset(const fs::path &name) : file(name) {}
        const fs::path &file;
        std::once_flag read;
        ControlPositions positions{};
        std::string failure; // why it cannot be read
    };
    std::unordered_map<std::string_view, std::size_t> byName_;
    std::deque<Preset> presets_; // in place: a once_flag never moves
    std::map<FileId, const fs::path *> files_;
};

// The outputs of a batch, each claimed by the first that writes it. Names
// that reach the same file through links in the folder's path are one
// output; a link at the output itself is replaced, not followed. Each folder
// is resolved once.
class OutputsClaimed {
public:
    struct Claim {
        std::size_t folder;                 // an index into folders()
        std::optional<std::size_t> earlier; // who claimed the output first, if someone did
    };

    Claim claim(const fs::path &output, std::size_t claimant)
    {
        const std::string &text = output.native();
        const std::size_t slash = text.rfind('/');
        const std::string folder = slash == std::string::npos ? "" : text.substr(0, std::max<std::size_t>(slash, 1));
        std::string name = slash == std::string::npos ? text : text.substr(slash + 1);
        auto given = folderAsGiven_.find(folder);
        if (given == folderAsGiven_.end())
            given = folderAsGiven_.emplace(folder, resolvedFolder(folder)).first;
        const auto [taken, first] = claimed_[given->second].try_emplace(std::move(name), claimant);
        return {given->second, first ? std::nullopt : std::optional(taken->second)};
    }

    const std::vector<fs::path> &folders() const { return folders_; }

private:
    std::size_t resolvedFolder(const std::string &given)
    {
        std::error_code error;
        fs::path folder = fs::weakly_canonical(fs::absolute(given.empty() ? "." : given, error), error);
        if (error)
            folder = given;
        const auto [known, isNew] = folderIndex_.try_emplace(folder.native(), folders_.size());
        if (isNew) {
            folders_.push_back(folder);
            claimed_.emplace_back();
        }
        return known->second;
    }

    std::unordered_map<std::string, std::size_t> folderAsGiven_;
    std::unordered_map<std::string, std::size_t> folderIndex_;
    std::vector<fs::path> folders_;
    std::deque<std::unordered_map<std::string, std::size_t>> claimed_; // the names taken in each folder
};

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
                        std::ostream &err, const FollowingOutputs &following)
{
    std::vector<fs::path> presets;
    for (const RenderJob &job : jobs)
        if (job.preset)
            presets.push_back(*job.preset);
    return renderBatch({jobs.size(), [jobs](std::size_t i) { return jobs[i]; }, std::move(presets)}, settings,
                       command, err, following);
}

std::size_t renderBatch(const BatchJobs &jobs, const BatchSettings &settings, std::string_view command,
                        std::ostream &err, const FollowingOutputs &following)
{
    // Ctrl-C waits in every thread (the workers inherit the mask) until the
    // kicks being written are in place, then ends the process: no
    // temporary file is left behind, and no new kick is started meanwhile.
    // Held from the start, so that a request while the batch gets ready is
    // answered as one during it.
    const SignalsHeld endOnlyBetweenKicks = endRequestsDeferred();
    BatchPresets presets(jobs.presets);

    // Each job takes its turn in order: whether an earlier job writes its
    // output is known when it starts, with no look at every job beforehand.
    std::mutex turns;
    std::size_t nextJob = 0;
    OutputsClaimed outputs;
    std::vector<JobOutcome> outcomes(jobs.count, JobOutcome::failed);
    std::map<std::size_t, std::string> failures; // by job, then the following outputs
    std::set<std::size_t> foldersWritten;
    bool stopping = false;
    const auto fail = [&](std::size_t index, const std::string &reason) {
        const std::lock_guard lock(turns);
        failures.emplace(index, reason);
    };

    // A single file is synced on its own; many are flushed together at the end.
    const Durability durability = jobs.count > 1 ? Durability::unsynced : Durability::synced;
    std::size_t finished = 0;
    runOnAllCores(jobs.count, [&](std::size_t) {
        std::unique_lock turn(turns);
        const std::size_t i = nextJob++;
        if (stopping || (stopping = endRequestWaiting())) {
            outcomes[i] = JobOutcome::leftOut;
            return;
        }
        const RenderJob job = jobs.at(i);
        const auto [folder, earlier] = outputs.claim(job.output, i);
        turn.unlock();
        if (earlier) {
            fail(i, nameOfKick(job) + " skipped: " + job.output.string() + " is the output of " +
                        nameOfKick(jobs.at(*earlier)) + " already");
        } else {
            try {
                presets.refuseToReplace(job.output);
                writeOutput(job.output, renderedFile(presets.positionsOf(job), settings.format, settings.seed),
                            settings.existing, durability);
                const std::lock_guard lock(turns);
                outcomes[i] = JobOutcome::written;
                foldersWritten.insert(folder);
            } catch (const std::exception &e) {
                fail(i, e.what());
            }
        }
        if (settings.showProgress) {
            const std::lock_guard lock(turns);
            err << '\r' << command << ": " << ++finished << " of " << jobs.count << std::flush;
        }
    });
    if (settings.showProgress)
        err << '\n';

    const std::vector<FollowingOutput> later = following ? following(outcomes) : std::vector<FollowingOutput>{};
    for (std::size_t k = 0; k < later.size(); ++k) {
        const fs::path &output = later[k].output;
        try {
            const auto [folder, earlier] = outputs.claim(output, jobs.count + k);
            if (earlier)
                throw std::runtime_error(output.string() + " not written: it is the output of " +
                                         (*earlier < jobs.count ? nameOfKick(jobs.at(*earlier)) : "another file") +
                                         " already");
            presets.refuseToReplace(output);
            writeOutput(output, {reinterpret_cast<const std::uint8_t *>(later[k].bytes.data()), later[k].bytes.size()},
                        settings.existing, durability);
            foldersWritten.insert(folder);
        } catch (const std::exception &e) {
            failures.emplace(jobs.count + k, e.what());
        }
    }

    if (durability == Durability::unsynced)
        for (const std::size_t folder : foldersWritten)
            if (const std::string failure = syncFolder(outputs.folders()[folder]); !failure.empty()) {
                err << command << ": " << failure << '\n';
                return jobs.count + later.size(); // nothing written can be counted on
            }

    // Each reason once: the kicks of one unreadable preset share it.
    std::unordered_set<std::string_view> reported;
    for (const auto &[index, failure] : failures)
        if (reported.insert(failure).second)
            err << command << ": " << failure << '\n';
    const auto leftOut = static_cast<std::size_t>(std::ranges::count(outcomes, JobOutcome::leftOut));
    if (leftOut > 0)
        err << command << ": stopped early: " << leftOut << " of " << jobs.count << " kicks not rendered\n";
    return failures.size() + leftOut;
}

} // namespace quor
