#include "scratch_file.h"

#include "atomic_file.h"

namespace quor {

ScratchFile::ScratchFile() : file_(folder_.path() / "quor.wav") {}

void ScratchFile::write(std::span<const std::uint8_t> bytes) const { writeFileAtomically(file_, bytes); }

} // namespace quor
