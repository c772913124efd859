/*
 * Runs the vary command: it parses and checks the options, loads the base preset, then writes
 * count randomized variations into the output folder, each optionally retuned to one note. With
 * --render it queues one render job per variation and renders them all in one batch after the
 * loop. A single mt19937 seeded from --seed feeds the variations in order, so the output depends
 * only on the arguments. A waiting end request stops the loop between presets. Write and render
 * failures are counted and give exit code 1 without stopping the run.
 */
#include "vary_command.h"

#include "file_write.h"
#include "kick_tuning.h"
#include "preset_record.h"
#include "randomizer.h"
#include "render_batch.h"
#include "render_options.h"
#include "rendered_file.h"
#include "settled_pitch.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace quor {

namespace fs = std::filesystem;

namespace {

// Upper bound for --count; with 100000 the file names get six digits (see variationName).
constexpr int kMostVariations = 100000;

// The optional fields stay empty until given, so parseOptions can tell a missing required option
// from any value it might hold.
struct VaryOptions {
    std::optional<fs::path> base;
    std::optional<int> count;
    std::optional<int> amount;
    SoundOutputOptions sound;
    std::optional<int> note; // --note: the MIDI note every variation settles on
    bool keepNote = false;   // --keep-note: the note the base settles on
    bool render = false;
    bool help = false;
};

// The first callback handles the vary-specific options and returns false for an unknown one,
// leaving it to readCommandLine. The second callback takes each positional argument as the base.
// The checks run only after the whole line is read, and --help skips all of them.
VaryOptions parseOptions(std::span<char *const> args)
{
    VaryOptions options;
    readCommandLine(
        args, options.sound, options.help,
        [&](std::string_view option, ArgumentReader &reader) {
            if (option == "--count")
                options.count = static_cast<int>(parseNumber(option, reader.value(), 1, kMostVariations));
            else if (option == "--amount")
                options.amount = static_cast<int>(parseNumber(option, reader.value(), 0, 100));
            else if (option == "--render")
                options.render = true;
            else if (option == "--note")
                options.note = parseNoteOption(option, reader.value());
            else if (option == "--keep-note")
                options.keepNote = true;
            else
                return false;
            return true;
        },
        [&](std::string_view base) {
            // A second positional argument is an error rather than replacing the first.
            if (options.base)
                throw UsageError{"more than one base preset given"};
            options.base = fs::path(base);
        });
    if (options.help)
        return options;
    if (!options.base)
        throw UsageError{"no base preset given"};
    // Count, amount, seed and out-dir are required; the first one missing, in this order, is the
    // one reported.
    for (const auto &[given, name] : {std::pair{options.count.has_value(), "--count"},
                                      {options.amount.has_value(), "--amount"},
                                      {options.sound.seed.has_value(), "--seed"},
                                      {options.sound.outDir.has_value(), "--out-dir"}})
        if (!given)
            throw UsageError{std::string(name) + " is missing"};
    // A format, or a rate other than kRenderedRate, is refused unless sounds are rendered.
    if (!options.render && (options.sound.format || options.sound.rate != kRenderedRate))
        throw UsageError{"--format and --rate need --render"};
    if (options.note && options.keepNote)
        throw UsageError{"--note and --keep-note exclude each other"};
    return options;
}

// A variation settling on `note`, or as near as Tune reaches, with a warning
// then: the preset is still written, so the others stay as they are.
ControlPositions settledOn(ControlPositions positions, int note, const fs::path &preset, std::ostream &err)
{
    const TuneTowardsNote tune = tuneTowardsNote(positions, note);
    if (!tune.reached())
        err << "quor vary: " << preset.filename().string() << ": " << beyondReach(note, tune) << "; Tune set to "
            << tune.cents << "\n";
    // Tune takes the tuner's cents whether or not the note was reached.
    positions.tune = tune.cents;
    return positions;
}

// BASE-001.bdf ... with as many digits as the count needs, at least three.
fs::path variationName(const fs::path &base, int number, int count)
{
    // Worked example: count 7 gives width 3, so number 5 becomes "005"; count 2500 gives width 4,
    // so "0005"; count 100000 gives width 6. Base "kick.bdf" with number 5 of 7 becomes
    // "kick-005.bdf". Since number never exceeds count, the padding is never negative.
    const std::size_t width = std::max<std::size_t>(3, std::to_string(count).size());
    std::string digits = std::to_string(number);
    digits.insert(0, width - digits.size(), '0');
    return base.stem().string() + "-" + digits + ".bdf";
}

} // namespace

void printVaryUsage(std::ostream &stream)
{
    // The Tune range is read from the control spec, so the usage text quotes the limits the code
    // uses.
    const ControlRange tune = controlSpec(ControlId::tune).range;
    stream << "Usage: quor vary BASE.bdf --count N --amount PERCENT --seed S --out-dir DIR\n"
              "                 [--note NOTE | --keep-note] [--force] [--render [--format F] [--rate HZ]]\n"
              "Writes N presets around BASE (DIR/BASE-001.bdf ...), each control moved at random\n"
              "by up to PERCENT of its range and each switch flipped with a chance of\n"
              "PERCENT/200, as the editor's Randomize does. The same arguments always give\n"
              "the same files.\n"
              "  --count N          how many presets, 1 to 100000\n"
              "  --amount PERCENT   how far from BASE, 0 to 100\n"
              "  --seed S           the randomizer's seed, and the start click's for --render\n"
              "  --out-dir DIR      where the presets (and their sounds) go\n"
              "  --note NOTE        set each preset's Tune so that its kick settles on NOTE\n"
              "                     (A1, F#2, ...), the other controls varied as without it;\n"
              "                     where that needs a Tune beyond "
           << tune.min << ".." << tune.max << ", the end of\n"
              "                     the range nearer to it, and a warning names the preset\n"
              "  --keep-note        as --note, with the note BASE's kick settles on\n"
              "  --render           also render each preset's kick beside it (DIR/BASE-001.wav ...)\n";
    printSoundOutputUsage(stream);
}

int runVaryCommand(std::span<char *const> args, std::ostream &out, std::ostream &err, bool showProgress)
{
    VaryOptions options;
    // When answerBeforeRunning yields a value, that is returned as the exit code and nothing runs.
    if (const auto answered = answerBeforeRunning(options, parseOptions, args, "quor vary", printVaryUsage, out, err))
        return *answered;

    // parseOptions throws unless --out-dir and --seed were given, so both hold values here.
    const fs::path &folder = *options.sound.outDir;
    const std::uint32_t seed = *options.sound.seed;
    ControlPositions base;
    try {
        // A base that cannot be read ends the command before the output folder is created.
        base = positionsOfPreset(*options.base);
    } catch (const std::exception &e) {
        err << "quor vary: " << e.what() << "\n";
        return 1;
    }
    if (!createOutputFolder(folder, "quor vary", err))
        return 1;
    // With --keep-note, the note is taken once from the base's settled pitch, and every variation
    // is retuned to that same note.
    const std::optional<int> note = options.keepNote ? std::optional(settledPitch(base).midiNote) : options.note;

    // Without --format, sounds are 16-bit WAV.
    const ExportFormat format{options.sound.format.value_or(SampleFormat::wav16), options.sound.rate};
    // Without --force, existing files are kept rather than replaced.
    const ExistingOutput existing = options.sound.force ? ExistingOutput::replaced : ExistingOutput::kept;
    std::mt19937 generator(seed);
    std::vector<RenderJob> jobs;
    std::size_t failed = 0;
    // A request to end waits until the preset being written is in place, as
    // in a batch of kicks; then it takes effect on the way out.
    const SignalsHeld endOnlyBetweenPresets = endRequestsDeferred();
    for (int number = 1; number <= *options.count; ++number) {
        // Worked example: with count 10, a request seen at number 4 reports 7 of 10 presets not
        // written.
        if (endRequestWaiting()) {
            err << "quor vary: stopped early: " << *options.count - number + 1 << " of " << *options.count
                << " presets not written\n";
            return 1;
        }
        // Drawn even for a preset that is skipped, so every other one stays the
        // same; a note changes nothing but Tune.
        ControlPositions positions = randomize(base, *options.amount, generator);
        const fs::path preset = folder / variationName(*options.base, number, *options.count);
        if (note)
            positions = settledOn(positions, *note, preset, err);
        // The record is built once and serves both the written file and, through
        // positionsOfRecord, the render job.
        const PresetRecord record = presetRecordOf(positions);
        try {
            writeOutput(preset, presetFileImage(record), existing);
        } catch (const std::exception &e) {
            err << "quor vary: " << e.what() << "\n";
            // A failed write is counted, and the loop goes on to the next preset.
            ++failed;
        }
        // The sound is the variation's own, whatever an existing preset file of its name holds.
        if (options.render)
            jobs.push_back({std::nullopt, outputInFolder(preset, folder, format.sampleFormat), positionsOfRecord(record)});
    }
    // Sounds are rendered only after every preset is written, all with the same seed;
    // renderBatch's failure count adds to the write failures.
    if (options.render)
        failed += renderBatch(jobs, {format, seed, existing, showProgress}, "quor vary", err);
    // Any write or render failure makes the exit code 1.
    return failed == 0 ? 0 : 1;
}

} // namespace quor
