/*
 * Builds the bytes of an exported sound and writes them to a path. A default format returns the
 * image's own file bytes; any other reads the exported slots as floats, resamples them from the
 * rendered rate and encodes them.
 */
#include "sound_export.h"

#include "atomic_file.h"
#include "resampler.h"
#include "sample_image.h"
#include "sound_file_encoder.h"

#include <stdexcept>
#include <string>

namespace quor {

// At two bytes per slot, the exported slots start where the WAV header ends and fill the rest of
// the file.
static_assert(kFirstExportedSlot * 2 == kWavHeaderBytes && kExportedSamples * 2 == kWavFileBytes - kWavHeaderBytes,
              "the exported samples are the data of the WAV file");

std::vector<std::uint8_t> exportedFile(const SampleImage &image, const ExportFormat &format)
{
    if (!isExportRate(format.rate))
        throw std::runtime_error("cannot export at " + std::to_string(format.rate) + " Hz");
    if (format == ExportFormat{}) {
        const auto file = image.fileImage();
        return {file.begin(), file.end()};
    }
    std::vector<float> samples(kExportedSamples);
    for (std::size_t n = 0; n < kExportedSamples; ++n)
        samples[n] = static_cast<float>(image.slot(kFirstExportedSlot + n)) / 32768.0f;
    return encodeSoundFile(resample(samples, kRenderedRate, format.rate), format.rate, format.sampleFormat);
}

void exportSound(const SampleImage &image, const ExportFormat &format, const std::filesystem::path &path)
{
    writeFileAtomically(path, exportedFile(image, format), Durability::synced, LinkAtPath::followed,
                        FifoWithoutReader::refused);
}

} // namespace quor
