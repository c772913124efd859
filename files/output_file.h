#pragma once

// Decides how an output file is written: replaced as a whole, or - for what
// cannot be replaced, such as a device or a fifo - written to directly.

#include "atomic_file.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <sys/stat.h>

namespace quor {

struct OutputTarget {
    enum class Kind { NewFile, RegularFile, Direct };
    Kind kind;
    // The file to write: a symbolic link to a regular file is followed, when
    // links are followed, so the file it names is replaced and the link
    // stays; otherwise the link itself is replaced as a new file.
    std::filesystem::path file;
    struct stat existing; // valid unless kind is NewFile
};

// Throws std::runtime_error when the output must not be written: a folder,
// or a file this user may not write.
OutputTarget examineOutput(const std::filesystem::path &path, bool followLinks);

// Writes into what cannot be replaced. A fifo without a reader is refused,
// or waited for until a reader opens it; a held request to end the process
// stops the wait with an error.
void writeDirectly(const std::filesystem::path &path, const OutputTarget &target, std::span<const std::uint8_t> bytes,
                   FifoWithoutReader fifo);

} // namespace quor
