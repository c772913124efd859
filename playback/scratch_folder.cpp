/*
 * Creates a private folder for this process under the first base folder that takes it, and removes
 * the folders left behind by processes whose lock is free. The constructor sweeps each base before
 * it tries mkdtemp there, then holdLock takes the folder's lock file. The new path goes into a
 * mutex-guarded list, and a handler registered with atexit removes whatever that list still holds.
 * The destructor takes the path off the list, removes the folder and then closes the lock
 * descriptor, so the lock stays held until the folder is gone.
 */
#include "scratch_folder.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <stdexcept>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace quor {

namespace {

constexpr std::string_view kPrefix = "quor-";
constexpr std::string_view kLockName = "lock";

struct Base {
    std::string description;
    const char *folder; // nullptr when not set
};

// $XDG_RUNTIME_DIR comes first, and an empty value counts as unset. An empty or unset TMPDIR falls
// back to /tmp, so the second base always has a folder.
std::vector<Base> bases()
{
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    const char *temp = std::getenv("TMPDIR");
    return {{"$XDG_RUNTIME_DIR", runtime && *runtime ? runtime : nullptr},
            {"the temporary folder", temp && *temp ? temp : "/tmp"}};
}

// Matches "quor-" followed by exactly the six characters that mkdtemp puts in place of XXXXXX;
// "quor-a1B2c3" has 11 characters.
bool namedAsOurs(const std::string &name)
{
    return name.size() == kPrefix.size() + 6 && name.starts_with(kPrefix);
}

// The folders to remove should the program end by exit() while they exist.
struct LiveFolders {
    std::mutex mutex;
    std::vector<std::filesystem::path> folders;
};

// The handler is registered once, after `live` is constructed. Functions registered with atexit
// after a static's construction run before that static is destroyed, so the list still exists when
// the handler walks it.
LiveFolders &liveFolders()
{
    static LiveFolders live;
    static const bool removedAtExit = std::atexit([] {
        std::error_code ignored;
        for (const auto &folder : liveFolders().folders)
            std::filesystem::remove_all(folder, ignored);
    }) == 0;
    (void)removedAtExit;
    return live;
}

// The lock is taken under a name the sweep does not look at, and renamed:
// a folder whose lock file can be seen always has its lock held.
int holdLock(const std::filesystem::path &folder)
{
    const auto taking = folder / "lock.new";
    // O_EXCL makes the open fail if a "lock.new" already exists in the folder.
    const int fd = ::open(taking.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    // The flock is taken before the rename, so a sweep can never find a "lock" file whose lock is
    // not yet held.
    if (::flock(fd, LOCK_EX) != 0 || ::rename(taking.c_str(), (folder / kLockName).c_str()) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

void sweepAbandonedScratchFolders(const std::filesystem::path &base)
{
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(base, error)) {
        const std::filesystem::path folder = entry.path();
        // lstat rather than stat, so a symlink carrying one of our names is not followed. The
        // entry must be a directory owned by the effective user.
        struct stat status{};
        if (!namedAsOurs(folder.filename().string()) || ::lstat(folder.c_str(), &status) != 0 ||
            !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid())
            continue;
        const int lock = ::open((folder / kLockName).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (lock < 0)
            continue; // not ours after all, or its Quor is still setting it up
        // LOCK_NB makes a lock that a running process holds fail at once, and that folder is kept.
        // A lock that succeeds means its holder is gone, and the folder is removed while the sweep
        // holds the lock.
        if (::flock(lock, LOCK_EX | LOCK_NB) == 0)
            std::filesystem::remove_all(folder, error);
        ::close(lock);
    }
}

ScratchFolder::ScratchFolder()
{
    // Each reason starts with "; ", and substr(2) drops the first separator, giving for example
    // "$XDG_RUNTIME_DIR is not set; in the temporary folder (/tmp): Permission denied".
    std::string reasons;
    for (const Base &base : bases()) {
        if (!base.folder) {
            reasons += "; " + base.description + " is not set";
            continue;
        }
        sweepAbandonedScratchFolders(base.folder);
        std::string pattern = (std::filesystem::path(base.folder) / "quor-XXXXXX").string();
        int error = 0;
        // mkdtemp rewrites the XXXXXX of `pattern` in place and creates the folder with mode 0700.
        if (!::mkdtemp(pattern.data())) {
            error = errno;
        } else if ((lockFd_ = holdLock(pattern)) < 0) {
            error = errno;
            std::error_code ignored;
            // A folder without a lock file is skipped by every sweep, so it is removed here
            // instead of being left behind.
            std::filesystem::remove_all(pattern, ignored);
        } else {
            path_ = pattern;
            break;
        }
        reasons += "; in " + base.description + " (" + base.folder + "): " + std::strerror(error);
    }
    if (path_.empty())
        throw std::runtime_error("Cannot create a folder for the scratch file: " + reasons.substr(2));
    LiveFolders &live = liveFolders();
    const std::lock_guard guard(live.mutex);
    live.folders.push_back(path_);
}

ScratchFolder::~ScratchFolder()
{
    LiveFolders &live = liveFolders();
    {
        const std::lock_guard guard(live.mutex);
        // The folder is removed before the descriptor is closed, so no sweep can take the lock
        // while the removal is still under way.
        std::erase(live.folders, path_);
    }
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    ::close(lockFd_);
}

} // namespace quor
