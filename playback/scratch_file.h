#pragma once

#include "scratch_folder.h"

#include <cstdint>
#include <filesystem>
#include <span>

namespace quor {

// "quor.wav", the file the player plays, in a folder of its own that only
// this user can read: never the working directory, where it would overwrite
// a user's file of that name. The folder goes when the program does.
class ScratchFile {
public:
    // Creates the folder under $XDG_RUNTIME_DIR, else the temporary folder.
    // Throws std::runtime_error saying why when neither can take it.
    ScratchFile();

    const std::filesystem::path &path() const { return file_; }

    // Makes the file hold exactly `bytes`. Throws std::runtime_error when it
    // cannot, and leaves no file then, so the player never opens half a sound.
    void write(std::span<const std::uint8_t> bytes) const;

private:
    ScratchFolder folder_;
    std::filesystem::path file_;
};

} // namespace quor
