#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace quor {

// Whether the contents must reach the disk before the file replaces the old
// one: a file that only lives while the program runs need not wait for it.
enum class Durability { synced, unsynced };

// What a symbolic link at the path stands for: the file it names (a save
// through a link keeps the link), or an entry of its own that the new file
// replaces, as `cp --remove-destination` does (a folder of outputs, where a
// link must not lead a write outside it).
enum class LinkAtPath { followed, replaced };

// What a fifo with no program reading it yet gets: a wait for one, as a
// shell's `>` does, or at once an error, for a save that must not hang
// waiting for another program (a window's, whose event loop would stop).
enum class FifoWithoutReader { waitedFor, refused };

// Writes `bytes` as the whole contents of `path`, the way a user expects a
// save to behave:
// - a new or regular file is written beside the target under a short hidden
//   name and renamed into place, so a failure never leaves a truncated file
//   nor destroys the previous one; a replaced file keeps its permission bits
//   (and its owner where that can be kept);
// - a symbolic link is handled as `link` says;
// - a file this user may not write is refused ("Permission denied"), as a
//   shell's `>` would; a file without any write permission bit counts as
//   read-only even for root;
// - anything else (a device, a fifo, /dev/stdout) cannot be replaced and is
//   written to directly; a fifo without a reader is handled as `fifo` says:
//   waited for until a reader opens it, or until a held request to end the
//   process waits (see endRequestWaiting), or refused at once.
// Exceeding the file size limit is an error like a full disk, not the end of
// the process. Throws std::runtime_error with a readable message on failure.
void writeFileAtomically(const std::filesystem::path &path, std::span<const std::uint8_t> bytes,
                         Durability durability = Durability::synced, LinkAtPath link = LinkAtPath::followed,
                         FifoWithoutReader fifo = FifoWithoutReader::waitedFor);

// As writeFileAtomically, but only where that replaces a file: a new file, or
// a regular file (through a symbolic link, the file it names; the link
// stays). Anything else - a device, a fifo, a link to one - is left as it is
// and reported as "not a regular file".
void replaceRegularFile(const std::filesystem::path &path, std::span<const std::uint8_t> bytes,
                        Durability durability = Durability::synced);

// Writes `bytes` as a new regular file named `path`, written beside it and
// renamed into place, whatever held that name before: a symbolic link, a fifo
// or a device node is itself replaced, and what it named is not touched. Only
// a folder there is an error.
void writeFreshFile(const std::filesystem::path &path, std::span<const std::uint8_t> bytes,
                    Durability durability = Durability::synced);

} // namespace quor
