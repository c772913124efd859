#pragma once

#include "export_format.h"
#include "sample_image.h"
#include "sound_export.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <filesystem>
#include <vector>

// An exported file as libsndfile reads it back.
struct Decoded {
    SF_INFO info{};
    std::vector<int> levels;     // as libsndfile reads integers: top-aligned
    std::vector<float> samples;  // full scale ±1.0
};

inline Decoded decode(const std::filesystem::path &path)
{
    Decoded d;
    SNDFILE *file = sf_open(path.c_str(), SFM_READ, &d.info);
    if (!file) {
        ADD_FAILURE() << "libsndfile cannot read " << path << ": " << sf_strerror(nullptr);
        return d;
    }
    d.levels.resize(static_cast<std::size_t>(d.info.frames));
    sf_read_int(file, d.levels.data(), d.info.frames);
    sf_seek(file, 0, SEEK_SET);
    d.samples.resize(d.levels.size());
    sf_read_float(file, d.samples.data(), d.info.frames);
    sf_close(file);
    return d;
}

// How libsndfile names the container and encoding of each format.
inline int sndfileFormatOf(quor::SampleFormat format)
{
    switch (format) {
    case quor::SampleFormat::wav16: return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    case quor::SampleFormat::wav24: return SF_FORMAT_WAV | SF_FORMAT_PCM_24;
    case quor::SampleFormat::wav32f: return SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    case quor::SampleFormat::flac16: return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    case quor::SampleFormat::flac24: return SF_FORMAT_FLAC | SF_FORMAT_PCM_24;
    }
    return 0;
}

// How many of a file's samples, decoded at the rendered rate, are not the
// image's 16-bit samples at the format's depth: 24-bit ones are the 16-bit
// ones × 256, float ones ÷ 32,768. Both integer depths read back as the
// 16-bit sample × 65,536.
inline int samplesOtherThanImage(const Decoded &d, const quor::SampleImage &image, quor::SampleFormat format)
{
    if (d.levels.size() != quor::kExportedSamples)
        return static_cast<int>(quor::kExportedSamples);
    const bool isFloat = quor::sampleFormatSpec(format).isFloat;
    int mismatches = 0;
    for (std::size_t n = 0; n < quor::kExportedSamples; ++n) {
        const int sample = image.slot(quor::kFirstExportedSlot + n);
        mismatches += isFloat ? d.samples[n] != static_cast<float>(sample) / 32768.0f : d.levels[n] != sample * 65536;
    }
    return mismatches;
}
