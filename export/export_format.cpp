/*
 * Looks up export formats in kSampleFormats, either by enum index, which the header's
 * static_assert keeps valid, or by command-line name; it also picks a format from a file extension
 * and checks a rate against kExportRates.
 */
#include "export_format.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace quor {

const SampleFormatSpec &sampleFormatSpec(SampleFormat format) { return kSampleFormats[static_cast<std::size_t>(format)]; }

std::optional<SampleFormat> sampleFormatNamed(std::string_view name)
{
    for (const SampleFormatSpec &spec : kSampleFormats)
        if (spec.name == name)
            return spec.format;
    return std::nullopt;
}

SampleFormat sampleFormatForFile(const std::filesystem::path &path)
{
    std::string extension = path.extension().string();
    // Lowercased character by character, so ".FLAC" matches too.
    std::ranges::transform(extension, extension.begin(), [](unsigned char c) { return std::tolower(c); });
    return extension == sampleFormatSpec(SampleFormat::flac16).extension ? SampleFormat::flac16 : SampleFormat::wav16;
}

bool isExportRate(int rate) { return std::ranges::find(kExportRates, rate) != kExportRates.end(); }

} // namespace quor
