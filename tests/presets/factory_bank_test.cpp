// The factory bank: finding its presets by name, and the presets themselves
// as the source tree holds them (distinct, on their notes, within the level
// their style intends).
#include "factory_bank.h"
#include "preset_apply.h"
#include "preset_record.h"
#include "settled_pitch.h"
#include "sound_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <ranges>
#include <regex>
#include <set>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace quor;

namespace {

// A scratch folder named after the process id under the system temp folder. It is created on
// construction and removed with all its contents on destruction.
class TemporaryFolder {
public:
    TemporaryFolder() : path_(fs::temp_directory_path() / ("quor-bank-" + std::to_string(::getpid())))
    {
        fs::create_directories(path_);
    }
    ~TemporaryFolder() { fs::remove_all(path_); }
    const fs::path &path() const { return path_; }

private:
    fs::path path_;
};

// Creates any missing parent folders, then an empty file. The unnamed stream closes at the end of
// the statement.
void touch(const fs::path &file)
{
    fs::create_directories(file.parent_path());
    std::ofstream{file};
}

const fs::path kBank = QUOR_BANK_SOURCE_DIR;

// One bank preset together with the control positions it applies and the samples it renders.
struct BankSound {
    FactoryPreset preset;
    ControlPositions positions;
    std::vector<int> samples; // the 24,978 of the WAV file
};

// Renders Play and reads the file image as 16-bit slots. Slot index is byte offset divided by 2,
// so the loop runs from the end of the header to the end of the file.
std::vector<int> samplesOf(const ControlPositions &positions)
{
    const auto sound = renderPlay(positions, 1, 0); // as `quor render --seed 1`
    std::vector<int> samples;
    for (std::size_t slot = kWavHeaderBytes / 2; slot < kWavFileBytes / 2; ++slot)
        samples.push_back(sound->image.slot(slot));
    return samples;
}

// Built once, on first use, and shared by every FactoryBankSounds test, so the bank is rendered
// only once per run. A failed read or a wrong file size is reported in whichever test first calls
// this.
const std::vector<BankSound> &bankSounds()
{
    static const std::vector<BankSound> sounds = [] {
        std::vector<BankSound> result;
        for (const FactoryPreset &preset : factoryPresets(kBank)) {
            PresetRecord record;
            std::string error;
            EXPECT_TRUE(readPresetFile(preset.file, record, error)) << error;
            EXPECT_EQ(fs::file_size(preset.file), kPresetFileBytes) << preset.name;
            ControlPositions positions;
            applyPreset(record, positions);
            result.push_back({preset, positions, samplesOf(positions)});
        }
        return result;
    }();
    return sounds;
}

// The frequency from the zero crossings between 0.25 and 0.40 seconds.
double tailFrequency(const std::vector<int> &samples)
{
    // The window runs from sample 11025 (0.25 s) to sample 17640 (0.40 s) at 44100 Hz.
    constexpr double kRate = 44100;
    const auto first = static_cast<std::size_t>(0.25 * kRate), last = static_cast<std::size_t>(0.40 * kRate);
    std::vector<double> rises;
    // Each rise from negative to non-negative is placed between the two samples by linear
    // interpolation. For example, samples -100 then 300 at i-1 and i give a crossing at i-1+0.25.
    for (std::size_t i = first + 1; i < last; ++i)
        if (samples[i - 1] < 0 && samples[i] >= 0)
            rises.push_back(static_cast<double>(i - 1) +
                            static_cast<double>(-samples[i - 1]) / static_cast<double>(samples[i] - samples[i - 1]));
    // The number of periods divided by their span in samples, times the rate. For example, 11
    // rises spanning 1000 samples give 10/1000×44100 = 441 Hz. With fewer than 3 rises it returns
    // 0, which makes the cents in the test below minus infinity, so that check fails.
    return rises.size() < 3 ? 0 : static_cast<double>(rises.size() - 1) / (rises.back() - rises.front()) * kRate;
}

// The MIDI note of a name's note in scientific pitch notation, sharps: "G1", "F#2".
std::optional<int> noteOf(const std::string &name)
{
    // The note must follow a space and end the name: one letter A to G, an optional sharp and a
    // single octave digit. Flats or a two-digit octave give nullopt.
    static const std::regex note(R"(.* ([A-G])(#?)([0-9])$)");
    std::smatch m;
    if (!std::regex_match(name, m, note))
        return std::nullopt;
    static const std::map<char, int> semitone{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    // C of octave n is note 12×(n+1). For example, "G1" gives 24+7 = 31 and "F#2" gives 36+5+1 =
    // 42.
    const int midi = 12 * (std::stoi(m[3]) + 1) + semitone.at(m[1].str()[0]) + (m[2].length() ? 1 : 0);
    return midi;
}

// Equal temperament with note 69 at 440 Hz. For example, note 57 gives 220 Hz.
double frequencyOf(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

// Takes the text before the first '/'. A name without '/' returns the whole name, because find
// gives npos.
std::string styleOf(const FactoryPreset &preset) { return preset.name.substr(0, preset.name.find('/')); }

} // namespace

TEST(FactoryBankNames, AFactoryNameIsTheBankFileWithOrWithoutItsExtension)
{
    const fs::path bank = "/opt/bank";
    EXPECT_EQ(factoryPresetFile("factory:club/Punchy A1", bank), bank / "club/Punchy A1.bdf");
    EXPECT_EQ(factoryPresetFile("factory:club/Punchy A1.bdf", bank), bank / "club/Punchy A1.bdf");
    // A name without the "factory:" prefix is not a factory name at all.
    EXPECT_EQ(factoryPresetFile("club/Punchy A1.bdf", bank), std::nullopt);
    // The prefix is matched with its exact case.
    EXPECT_EQ(factoryPresetFile("Factory:club/Punchy A1", bank), std::nullopt);
}

TEST(FactoryBankNames, ANameThatWouldLeaveTheBankIsRefused)
{
    const fs::path bank = "/opt/bank";
    // A parent step, an absolute path, or a bare ".." must throw invalid_argument, whose message
    // starts with the name followed by ": not a factory preset name".
    for (const char *name : {"factory:../../etc/x", "factory:/abs/path", "factory:club/../../x", "factory:..",
                             "factory:club/.."}) {
        try {
            factoryPresetFile(name, bank);
            ADD_FAILURE() << name << " is taken";
        } catch (const std::invalid_argument &e) {
            EXPECT_EQ(std::string(e.what()).find(std::string(name) + ": not a factory preset name"), 0u) << e.what();
        }
    }
    // Dots that name no parent stay names of the bank.
    EXPECT_EQ(factoryPresetFile("factory:club/..Punchy", bank), bank / "club/..Punchy.bdf");
    // A "." component names no parent and stays in the returned path as given.
    EXPECT_EQ(factoryPresetFile("factory:./club/A", bank), bank / "./club/A.bdf");
}

// Only .bdf files exactly one folder deep are kept. Loose files, deeper files and other extensions
// are left out, names are sorted and lose the extension, and a missing bank gives an empty list.
TEST(FactoryBankNames, ThePresetsAreTheBdfFilesOneFolderDeepSortedByStyleAndName)
{
    TemporaryFolder bank;
    touch(bank.path() / "sub/Zed.bdf");
    touch(bank.path() / "club/B.bdf");
    touch(bank.path() / "club/A.bdf");
    touch(bank.path() / "club/notes.txt");
    touch(bank.path() / "Loose.bdf");
    touch(bank.path() / "club/deeper/C.bdf");
    std::vector<std::string> names;
    for (const FactoryPreset &preset : factoryPresets(bank.path()))
        names.push_back(preset.name);
    EXPECT_EQ(names, (std::vector<std::string>{"club/A", "club/B", "sub/Zed"}));
    EXPECT_TRUE(factoryPresets(bank.path() / "missing").empty());
}

TEST(FactoryBankNames, OnlyPathsInsideTheBankFolderAreInTheBank)
{
    TemporaryFolder folder;
    const fs::path bank = folder.path() / "bank";
    touch(bank / "club/A.bdf");
    touch(folder.path() / "bank2/A.bdf");
    // The link lies outside the bank but points into it, so paths through it must count as inside.
    fs::create_directory_symlink(bank / "club", folder.path() / "link");
    EXPECT_TRUE(isInFactoryBank(bank, bank));
    EXPECT_TRUE(isInFactoryBank(bank / "club/New.bdf", bank));
    EXPECT_TRUE(isInFactoryBank(folder.path() / "link/New.bdf", bank)); // through a link
    EXPECT_TRUE(isInFactoryBank(bank / "club/../club/A.bdf", bank));
    EXPECT_FALSE(isInFactoryBank(folder.path() / "bank2/A.bdf", bank));
    EXPECT_FALSE(isInFactoryBank(bank / "../Elsewhere.bdf", bank));
    // An empty bank path contains nothing.
    EXPECT_FALSE(isInFactoryBank(bank / "club/A.bdf", {}));
}

TEST(FactoryBankSounds, AtLeast48PresetsInAHandfulOfStyles)
{
    std::set<std::string> styles;
    for (const BankSound &sound : bankSounds())
        styles.insert(styleOf(sound.preset));
    EXPECT_GE(bankSounds().size(), 48u);
    EXPECT_GE(styles.size(), 4u);
}

TEST(FactoryBankSounds, NoTwoPresetsRenderTheSame)
{
    // Keyed by the whole sample vector. A failed emplace means an earlier preset rendered the same
    // samples, and `at` names that preset.
    std::map<std::vector<int>, std::string> seen;
    for (const BankSound &sound : bankSounds()) {
        const auto [at, added] = seen.emplace(sound.samples, sound.preset.name);
        EXPECT_TRUE(added) << sound.preset.name << " renders as " << at->second;
    }
}

// The name's note is where oscillator 1 settles: measured with the second
// oscillator and the echo, which blur the crossings, switched off.
TEST(FactoryBankSounds, ANoteInTheNameIsWhereTheKickSettlesWithinTwoCents)
{
    int named = 0;
    for (const BankSound &sound : bankSounds()) {
        const std::optional<int> note = noteOf(sound.preset.name);
        if (!note)
            continue;
        ++named;
        // The changes are made on a copy, so the shared positions other tests read stay untouched.
        ControlPositions oscillator1 = sound.positions;
        oscillator1.osc2On = 0;
        oscillator1.pitchEcho = 0;
        // Cents are 1200×log2(measured/target). A ratio of 2^(2/1200), about 1.00116, is exactly
        // the 2-cent limit.
        const double cents = 1200 * std::log2(tailFrequency(samplesOf(oscillator1)) / frequencyOf(*note));
        EXPECT_LE(std::abs(cents), 2.0) << sound.preset.name << ": " << cents << " cents";
    }
    // Requiring at least 30 note-named presets keeps the check from passing on an empty or unnamed
    // bank.
    EXPECT_GE(named, 30);
}

// Tune takes a note-named kick the last cents onto its note: as near as whole
// cents of Tune can, which the settled pitch shows.
TEST(FactoryBankSounds, ANoteInTheNameIsTheSettledPitchToHalfACent)
{
    for (const BankSound &sound : bankSounds()) {
        if (const std::optional<int> note = noteOf(sound.preset.name)) {
            // The pitch is computed from the positions rather than measured from the render, so
            // the second oscillator and the echo need not be switched off.
            const SettledPitch pitch = settledPitch(sound.positions);
            EXPECT_EQ(pitch.midiNote, *note) << sound.preset.name;
            EXPECT_LE(std::abs(pitch.cents), 0.5) << sound.preset.name << ": " << pitch.cents << " cents";
        }
    }
}

// Only the hard style clips on purpose; the others stay below the limit.
TEST(FactoryBankSounds, OnlyHardKicksReachTheLimit)
{
    for (const BankSound &sound : bankSounds()) {
        // A sample counts as clipped at magnitude 32000 or more. Hard presets need at least one;
        // every other style must have none.
        const auto clipped = std::ranges::count_if(sound.samples, [](int s) { return std::abs(s) >= 32000; });
        if (styleOf(sound.preset) == "hard")
            EXPECT_GT(clipped, 0) << sound.preset.name;
        else
            EXPECT_EQ(clipped, 0) << sound.preset.name;
    }
}

// The fade brings every kick to silence, save the pitch echo's copies, which
// the effect does not fade.
TEST(FactoryBankSounds, EveryKickFadesOutToSilence)
{
    for (const BankSound &sound : bankSounds()) {
        // Presets with the pitch echo are skipped, since its copies are not faded.
        if (sound.positions.pitchEcho)
            continue;
        // The projection picks the sample of greatest magnitude among the last 100. abs is then
        // applied again, because max returns the sample itself, which may be negative.
        const auto last = std::ranges::max(sound.samples | std::views::drop(sound.samples.size() - 100),
                                           {}, [](int s) { return std::abs(s); });
        EXPECT_LE(std::abs(last), 64) << sound.preset.name;
        // The peak must reach 16000, so a near-silent preset cannot pass the fade check trivially.
        EXPECT_GE(std::ranges::max(sound.samples), 16000) << sound.preset.name << " is too quiet";
    }
}
