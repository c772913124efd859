#include "scratch_file.h"

#include "atomic_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

namespace quor {

namespace {
std::filesystem::path baseFolder()
{
    std::error_code error;
    if (const char *runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime &&
        std::filesystem::is_directory(runtime, error))
        return runtime;
    return std::filesystem::temp_directory_path();
}
} // namespace

ScratchFile::ScratchFile()
{
    std::string pattern = (baseFolder() / "quor-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("Cannot create a folder for the scratch file " + pattern + ": " +
                                 std::strerror(errno));
    folder_ = pattern;
    file_ = folder_ / "quor.wav";
}

ScratchFile::~ScratchFile()
{
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void ScratchFile::write(std::span<const std::uint8_t> bytes) const
{
    writeFileAtomically(file_, bytes, Durability::replacedWhole);
}

} // namespace quor
