/*
 * Exports one rendered kick in every sample format and at several rates, then reads the files back
 * through libsndfile. Before each test the fixture renders the sound and makes a temporary
 * directory for this process, which it removes afterwards. exportAndDecode writes a file named
 * after the format's extension and decodes it. At 44,100 Hz each format must hold the image's
 * samples exactly. At other rates the length, pitch and level must be kept. Repeated exports must
 * match byte for byte, and an unoffered rate must throw and leave no file.
 */
#include "sound_export.h"

#include "decoded_sound.h"
#include "sound_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

using quor::ExportFormat;
using quor::SampleFormat;
namespace fs = std::filesystem;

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
    // sign holds the last side beyond the threshold: samples inside the band are skipped, and the
    // first excursion only sets sign. For 0.1, 0.01, −0.1, 0.2 the count is 2.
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
        // The process id keeps test processes that run at the same time from sharing a directory.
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

    // Exported sample n is image slot kFirstExportedSlot + n.
    int slot(std::size_t n) const { return sound->image.slot(quor::kFirstExportedSlot + n); }

    fs::path dir;
    std::unique_ptr<quor::PlaySound> sound;
};

TEST_F(SoundExport, TheDefaultIsTheProgramsOwnWavFile)
{
    // A default ExportFormat must give, byte for byte, the image's own WAV file.
    const auto file = quor::exportedFile(sound->image, {});
    const auto image = sound->image.fileImage();
    EXPECT_TRUE(std::ranges::equal(file, image));

    quor::exportSound(sound->image, {}, dir / "kick.wav");
    EXPECT_TRUE(std::ranges::equal(contents(dir / "kick.wav"), image));
}

// At the rendered rate every format holds exactly the 16-bit samples.
TEST_F(SoundExport, EveryFormatHoldsTheSixteenBitSamplesExactly)
{
    for (const auto &spec : quor::kSampleFormats) {
        SCOPED_TRACE(spec.name);
        const Decoded d = exportAndDecode({spec.format, 44100});
        EXPECT_EQ(d.info.format, sndfileFormatOf(spec.format));
        EXPECT_EQ(d.info.samplerate, 44100);
        EXPECT_EQ(d.info.channels, 1);
        ASSERT_EQ(d.levels.size(), quor::kExportedSamples);
        EXPECT_EQ(samplesOtherThanImage(d, sound->image, spec.format), 0);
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
    // With over 300 crossings, the 1 % tolerance below allows at least 3 crossings.
    ASSERT_GT(renderedCrossings, 300);

    for (const SampleFormat format : {SampleFormat::wav16, SampleFormat::wav32f, SampleFormat::flac24})
        for (const int rate : {48000, 88200, 96000}) {
            SCOPED_TRACE(testing::Message() << quor::sampleFormatSpec(format).name << " at " << rate);
            const Decoded d = exportAndDecode({format, rate});
            EXPECT_EQ(d.info.samplerate, rate);
            // The length scales with the rate: at 48,000 Hz, 24,978 × 48,000 / 44,100 = 27,186.9,
            // so 27,187 frames.
            EXPECT_EQ(d.info.frames, std::llround(24978.0 * rate / 44100));
            // The same cycles over the same time: crossings per second are kept.
            EXPECT_NEAR(zeroCrossings(d.samples), renderedCrossings, renderedCrossings * 0.01);
            float peak = 0;
            for (const float s : d.samples)
                peak = std::max(peak, std::abs(s));
            // A peak above 0.9 shows the level survived resampling; one below 32,767 / 32,768
            // shows nothing reached the 16-bit limit.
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
    // 22,050 is not among the offered rates, so the export throws and no file may be left at the
    // path.
    EXPECT_THROW(quor::exportSound(sound->image, {SampleFormat::wav24, 22050}, dir / "kick.wav"), std::runtime_error);
    EXPECT_FALSE(fs::exists(dir / "kick.wav"));
}

} // namespace
