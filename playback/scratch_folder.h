#pragma once

// The private folders that hold Quor's scratch file, "quor-XXXXXX" under
// $XDG_RUNTIME_DIR or else the temporary folder. Each holds a lock file
// locked for as long as its Quor runs, so a folder whose lock is free
// belongs to a Quor that is certainly gone, whatever ended it.

#include <filesystem>

namespace quor {

class ScratchFolder {
public:
    // Sweeps the abandoned folders, then creates one under the first base
    // folder that takes it. Throws std::runtime_error saying for each base
    // folder why it could not.
    ScratchFolder();
    // Removes the folder, as does the program's exit() while it exists.
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    const std::filesystem::path &path() const { return path_; }

private:
    std::filesystem::path path_;
    int lockFd_ = -1;
};

// Removes the folders under `base` that this user's Quors left when they
// were killed outright: only those named as Quor names them, owned by this
// user, whose lock file exists and is free.
void sweepAbandonedScratchFolders(const std::filesystem::path &base);

} // namespace quor
