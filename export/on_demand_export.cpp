#include "on_demand_export.h"

#include "on_demand_module.h"
#include "sound_files_module.h"

namespace quor {

namespace {

const SoundFileFunctions &soundFileFunctions()
{
    // Loaded by the first caller; one that failed leaves the next to try again.
    static const SoundFileFunctions &functions = *reinterpret_cast<SoundFileFunctionsEntry>(
        onDemandModuleEntry(onDemandModulePath(kSoundFilesModule), kSoundFileFunctionsEntry))();
    return functions;
}

} // namespace

std::vector<std::uint8_t> exportedFileOnDemand(const SampleImage &image, const ExportFormat &format)
{
    return soundFileFunctions().exportedFile(image, format);
}

void exportSoundOnDemand(const SampleImage &image, const ExportFormat &format, const std::filesystem::path &path)
{
    soundFileFunctions().exportSound(image, format, path);
}

void loadSoundFileModule() { soundFileFunctions(); }

} // namespace quor
