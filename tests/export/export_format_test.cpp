/*
 * Checks how sample formats are chosen by name and by file name, and which export rates are
 * accepted.
 */
#include "export_format.h"

#include <gtest/gtest.h>

namespace {

using quor::SampleFormat;

TEST(ExportFormat, NamesAndFileNamesChooseTheFormat)
{
    for (const auto &spec : quor::kSampleFormats)
        EXPECT_EQ(quor::sampleFormatNamed(spec.name), spec.format) << spec.name;
    // Names must match exactly, so an unknown name or one in another case gives nothing.
    EXPECT_EQ(quor::sampleFormatNamed("mp3"), std::nullopt);
    EXPECT_EQ(quor::sampleFormatNamed("WAV16"), std::nullopt);

    // File names are matched by their last extension, regardless of case; a name without a known
    // extension, such as "kick" or "-", falls back to wav16.
    const struct {
        const char *file;
        SampleFormat format;
    } files[] = {
        {"kick.wav", SampleFormat::wav16}, {"kick.flac", SampleFormat::flac16}, {"Kick.FLAC", SampleFormat::flac16},
        {"kick", SampleFormat::wav16},     {"kick.flac.wav", SampleFormat::wav16}, {"-", SampleFormat::wav16},
    };
    for (const auto &f : files)
        EXPECT_EQ(quor::sampleFormatForFile(f.file), f.format) << f.file;
}

TEST(ExportFormat, OnlyTheOfferedRates)
{
    for (const int rate : quor::kExportRates)
        EXPECT_TRUE(quor::isExportRate(rate));
    for (const int rate : {0, -44100, 22050, 44101, 192000})
        EXPECT_FALSE(quor::isExportRate(rate)) << rate;
}

} // namespace
