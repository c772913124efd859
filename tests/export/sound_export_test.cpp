#include "sound_export.h"

#include "sound_path.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

using quor::ExportFormat;
using quor::SampleFormat;
namespace fs = std::filesystem;

struct Decoded {
    SF_INFO info{};
    std::vector<int> levels;     // as libsndfile reads integers: top-aligned
    std::vector<float> samples;  // full scale ±1.0
};

Decoded decode(const fs::path &path)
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

std::vector<std::uint8_t> contents(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Sign changes of a signal that must move beyond ±5 % of full scale in
// between, so the converter's ringing in the silence before the attack (under
// 2 %) does not count.
int zeroCrossings(const std::vector<float> &signal, float threshold = 0.05f)
{
    int count = 0, sign = 0;
    for (const float s : signal) {
        const int now = s > threshold ? 1 : s < -threshold ? -1 : 0;
        if (now != 0 && now != sign) {
            count += sign != 0;
            sign = now;
        }
    }
    return count;
}

class SoundExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("quor-export-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        quor::ControlPositions positions;
        positions.osc2On = true; // a richer sound: two oscillators and the click's noise
        positions.gain = 16000;
        positions.startClick = positions.lowPass = true;
        sound = quor::renderPlay(positions, 11, 0);
    }
    void TearDown() override { fs::remove_all(dir); }

    Decoded exportAndDecode(const ExportFormat &format)
    {
        const fs::path path = dir / ("kick" + std::string(quor::sampleFormatSpec(format.sampleFormat).extension));
        quor::exportSound(sound->image, format, path);
        return decode(path);
    }

    int slot(std::size_t n) const { return sound->image.slot(quor::kFirstExportedSlot + n); }

    fs::path dir;
    std::unique_ptr<quor::PlaySound> sound;
};

TEST_F(SoundExport, TheDefaultIsTheProgramsOwnWavFile)
{
    const auto file = quor::exportedFile(sound->image, {});
    const auto image = sound->image.fileImage();
    EXPECT_TRUE(std::ranges::equal(file, image));

    quor::exportSound(sound->image, {}, dir / "kick.wav");
    EXPECT_TRUE(std::ranges::equal(contents(dir / "kick.wav"), image));
}

// At the rendered rate every format holds exactly the 16-bit samples.
TEST_F(SoundExport, EveryFormatHoldsTheSixteenBitSamplesExactly)
{
    const struct {
        SampleFormat format;
        int sndfileFormat;
    } cases[] = {
        {SampleFormat::wav16, SF_FORMAT_WAV | SF_FORMAT_PCM_16},
        {SampleFormat::wav24, SF_FORMAT_WAV | SF_FORMAT_PCM_24},
        {SampleFormat::wav32f, SF_FORMAT_WAV | SF_FORMAT_FLOAT},
        {SampleFormat::flac16, SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
        {SampleFormat::flac24, SF_FORMAT_FLAC | SF_FORMAT_PCM_24},
    };
    for (const auto &c : cases) {
        const auto &spec = quor::sampleFormatSpec(c.format);
        SCOPED_TRACE(spec.name);
        const Decoded d = exportAndDecode({c.format, 44100});
        EXPECT_EQ(d.info.format, c.sndfileFormat);
        EXPECT_EQ(d.info.samplerate, 44100);
        EXPECT_EQ(d.info.channels, 1);
        ASSERT_EQ(d.levels.size(), quor::kExportedSamples);
        int mismatches = 0;
        for (std::size_t n = 0; n < quor::kExportedSamples; ++n) {
            if (spec.isFloat)
                mismatches += d.samples[n] != static_cast<float>(slot(n)) / 32768.0f;
            else if (spec.bits == 24)
                mismatches += d.levels[n] / 256 != slot(n) * 256; // a 24-bit level is the 16-bit one × 256
            else
                mismatches += d.levels[n] / 65536 != slot(n);
        }
        EXPECT_EQ(mismatches, 0);
        EXPECT_NE(slot(1000), 0); // the comparison saw a sound, not silence
    }
}

// A kick that holds its highest pitch, for a few hundred zero crossings.
TEST_F(SoundExport, OtherRatesKeepTheLengthAndPitchWithoutClipping)
{
    quor::ControlPositions high;
    high.startPitch = high.middleFall = high.endFall = 0;
    sound = quor::renderPlay(high, 1, 0);
    std::vector<float> rendered(quor::kExportedSamples);
    for (std::size_t n = 0; n < rendered.size(); ++n)
        rendered[n] = static_cast<float>(slot(n)) / 32768.0f;
    const int renderedCrossings = zeroCrossings(rendered);
    ASSERT_GT(renderedCrossings, 300);

    for (const SampleFormat format : {SampleFormat::wav16, SampleFormat::wav32f, SampleFormat::flac24})
        for (const int rate : {48000, 88200, 96000}) {
            SCOPED_TRACE(testing::Message() << quor::sampleFormatSpec(format).name << " at " << rate);
            const Decoded d = exportAndDecode({format, rate});
            EXPECT_EQ(d.info.samplerate, rate);
            EXPECT_EQ(d.info.frames, std::llround(24978.0 * rate / 44100));
            // The same cycles over the same time: crossings per second are kept.
            EXPECT_NEAR(zeroCrossings(d.samples), renderedCrossings, renderedCrossings * 0.01);
            float peak = 0;
            for (const float s : d.samples)
                peak = std::max(peak, std::abs(s));
            EXPECT_GT(peak, 0.9f);
            EXPECT_LT(peak, 32767.0f / 32768.0f);
        }
}

TEST_F(SoundExport, TheSameSoundGivesTheSameBytes)
{
    for (const auto &spec : quor::kSampleFormats)
        for (const int rate : {44100, 96000}) {
            SCOPED_TRACE(testing::Message() << spec.name << " at " << rate);
            const auto first = quor::exportedFile(sound->image, {spec.format, rate});
            EXPECT_EQ(quor::exportedFile(sound->image, {spec.format, rate}), first);
        }
}

TEST_F(SoundExport, RefusesARateItDoesNotOffer)
{
    EXPECT_THROW(quor::exportSound(sound->image, {SampleFormat::wav24, 22050}, dir / "kick.wav"), std::runtime_error);
    EXPECT_FALSE(fs::exists(dir / "kick.wav"));
}

} // namespace
