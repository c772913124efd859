#include "scratch_file.h"

#include "atomic_file.h"

namespace quor {

ScratchFile::ScratchFile() : file_(folder_.path() / "quor.wav") {}

// Thrown away at exit: no waiting for the disk.
void ScratchFile::write(std::span<const std::uint8_t> bytes) const
{
    writeFileAtomically(file_, bytes, Durability::unsynced);
}

} // namespace quor
