/*
 * Implements `quor render`: it parses the command line into RenderOptions, checks that the options
 * fit together, then takes one of three paths. A single `-o` output renders one job, either
 * straight to standard output or through renderBatch. `--out-dir` renders one job per preset.
 * `--notes` with `--out-dir` renders one job per preset and note; packJobs makes these jobs
 * lazily, and with `--sfz` packInstruments adds each preset's instrument once the kicks are done.
 * Every path except standard output ends in renderBatch, whose count of failures turns into exit
 * code 1 when it is nonzero.
 */
#include "render_command.h"

#include "file_write.h"
#include "musical_notes.h"
#include "note_pack.h"
#include "render_batch.h"
#include "render_options.h"
#include "rendered_file.h"

#include <algorithm>
#include <ctime>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quor {

namespace {

// Everything the render command reads from its command line. The order of `presets` is kept, and
// it sets the order of the jobs and so of the reported failures.
struct RenderOptions {
    std::vector<std::filesystem::path> presets;
    std::optional<std::string> output;
    SoundOutputOptions sound;
    KickTuning tuning;
    std::optional<NoteRange> notes; // --notes: a file per note
    bool sfz = false;
    bool help = false;
};

// Takes only the options `quor render` itself knows, reading their values from `reader`. Returning
// false hands the option on to readCommandLine's shared options, and failing those, to its
// unknown-option error.
bool takeRenderOption(std::string_view option, ArgumentReader &reader, RenderOptions &options)
{
    if (option == "-o" || option == "--output") {
        options.output = std::string(reader.value());
    } else if (option == "--tune") {
        // The accepted cents come from the tune control's own range, so `--tune` is bounded
        // exactly as that control is.
        const ControlRange range = controlSpec(ControlId::tune).range;
        options.tuning.cents = static_cast<int>(parseNumber(option, reader.value(), range.min, range.max));
    } else if (option == "--note") {
        options.tuning.midiNote = parseNoteOption(option, reader.value());
    } else if (option == "--notes") {
        // The text is kept so the error can quote what was given; parseNoteRange yields nothing
        // for text it cannot read.
        const std::string_view text = reader.value();
        options.notes = parseNoteRange(text);
        if (!options.notes)
            throw UsageError{"invalid notes '" + std::string(text) + "' (expected FIRST..LAST, such as C1..B1)"};
    } else if (option == "--sfz") {
        options.sfz = true;
    } else {
        return false;
    }
    return true;
}

// Parses first, then checks the combinations. Each rule throws UsageError with its own message, so
// only the first broken rule is reported.
RenderOptions parseOptions(std::span<char *const> args)
{
    RenderOptions options;
    readCommandLine(
        args, options.sound, options.help,
        [&](std::string_view option, ArgumentReader &reader) { return takeRenderOption(option, reader, options); },
        [&](std::string_view preset) { options.presets.emplace_back(preset); });
    // With `--help`, the combinations go unchecked, so `quor render --help` alone is answered
    // instead of being refused for lacking an output.
    if (options.help)
        return options;
    if (options.output && options.sound.outDir)
        throw UsageError{"-o and --out-dir exclude each other"};
    if (!options.output && !options.sound.outDir)
        throw UsageError{"no output given (-o OUT.wav, -o - for standard output, or --out-dir DIR)"};
    // `-o` names one file, so it allows one preset at most; with none, the start-up settings are
    // rendered.
    if (options.output && options.presets.size() > 1)
        throw UsageError{"more than one preset given (--out-dir DIR renders several)"};
    if (options.sound.outDir && options.presets.empty())
        throw UsageError{"--out-dir needs at least one preset"};
    if (options.tuning.cents && options.tuning.midiNote)
        throw UsageError{"--tune and --note exclude each other"};
    if (options.notes && (options.tuning.cents || options.tuning.midiNote))
        throw UsageError{"--notes excludes --tune and --note"};
    if (options.notes && !options.sound.outDir)
        throw UsageError{"--notes needs --out-dir"};
    if (options.sfz && !options.notes)
        throw UsageError{"--sfz needs --notes"};
    return options;
}

// The whole file is rendered in memory before any byte goes out, so a failing render leaves
// standard output empty. A render error and a failed final flush both give exit code 1.
int renderToStandardOutput(const RenderJob &job, const ExportFormat &format, std::uint32_t seed, std::ostream &out,
                           std::ostream &err)
{
    try {
        const auto file = renderedFile(positionsOfJob(job), format, seed);
        out.write(reinterpret_cast<const char *>(file.data()), static_cast<std::streamsize>(file.size()));
    } catch (const std::exception &e) {
        err << "quor render: " << e.what() << "\n";
        return 1;
    }
    return flushStandardOutput(out, err, "quor render") ? 0 : 1;
}

// The jobs of a pack: each preset's kicks, note by note, each made when it
// is its turn.
BatchJobs packJobs(const std::vector<std::filesystem::path> &presets, NoteRange notes,
                   const std::filesystem::path &folder, SampleFormat format)
{
    // Each preset's pack name is worked out once here rather than once per note, because the job
    // maker runs for every kick and from any thread.
    std::vector<std::string> packs;
    for (const auto &preset : presets)
        packs.push_back(packName(preset));
    // The note range counts both of its ends: for notes 24..35 there are 12 kicks per preset. A
    // job's index is preset * perPreset + note offset, so each preset's kicks are consecutive.
    const auto perPreset = static_cast<std::size_t>(notes.last - notes.first + 1);
    // The job maker refers to `presets` rather than a copy, so that vector must outlive the
    // returned BatchJobs. The pack names, notes, folder and format are held by value.
    return {presets.size() * perPreset,
            [&presets, packs = std::move(packs), notes, folder, format, perPreset](std::size_t index) {
                // Example with 12 kicks per preset and notes from 24: index 13 gives preset 1 and
                // note 24 + 1 = 25.
                const std::size_t preset = index / perPreset;
                const int note = notes.first + static_cast<int>(index % perPreset);
                // A pack kick is tuned by its note alone, with no cents. Its own positions stay
                // default because the preset supplies them.
                return RenderJob{presets[preset], noteOutputInFolder(packs[preset], folder, format, note), {},
                                 KickTuning{std::nullopt, note}};
            },
            presets};
}

// Each preset's SFZ instrument, once its kicks are done, mapping those
// written: none for a preset that could not be read or whose kicks all
// failed, nor for one whose kicks were left out when the process was asked
// to end.
FollowingOutputs packInstruments(const std::vector<std::filesystem::path> &presets, NoteRange notes,
                                 const std::filesystem::path &folder, SampleFormat format)
{
    // Runs once the kicks are done, with one outcome per job laid out as packJobs lays them out:
    // preset p's outcomes are the perPreset entries starting at p * perPreset. Like packJobs, it
    // keeps a reference to `presets`.
    return [&presets, notes, folder, format](std::span<const JobOutcome> outcomes) {
        std::vector<FollowingOutput> instruments;
        const auto perPreset = static_cast<std::size_t>(notes.last - notes.first + 1);
        for (std::size_t p = 0; p < presets.size(); ++p) {
            const auto kicks = outcomes.subspan(p * perPreset, perPreset);
            // A single left-out kick is enough to write no instrument for that preset, even when
            // some of its kicks were written.
            if (std::ranges::count(kicks, JobOutcome::leftOut) > 0)
                continue;
            std::vector<int> written;
            // Example: for notes 24..26 with outcomes written, failed, written, the instrument
            // maps keys 24 and 26 only.
            for (std::size_t n = 0; n < perPreset; ++n)
                if (kicks[n] == JobOutcome::written)
                    written.push_back(notes.first + static_cast<int>(n));
            if (written.empty())
                continue;
            const std::string pack = packName(presets[p]);
            instruments.push_back({sfzInFolder(pack, folder), sfzInstrument(pack, written, format)});
        }
        return instruments;
    };
}

} // namespace

// The options shared with the other sound-writing commands come from printSoundOutputUsage, so
// only render's own options are listed here.
void printRenderUsage(std::ostream &stream)
{
    stream << "Usage: quor render [PRESET.bdf] -o OUT [--seed N] [--tune CENTS | --note NOTE] [--format F] [--rate HZ]\n"
              "       quor render PRESET.bdf... --out-dir DIR [--seed N] [--tune CENTS | --note NOTE] [--format F]\n"
              "                   [--rate HZ] [--force]\n"
              "       quor render PRESET.bdf... --notes FIRST..LAST [--sfz] --out-dir DIR [options]\n"
              "Renders the kick of a preset (or of the start-up settings) exactly as the\n"
              "editor's Play would, by default into a 16-bit mono WAV file at 44,100 Hz.\n"
              "  -o, --output FILE  where to write the sound; '-' writes to standard output;\n"
              "                     an existing file is replaced\n"
              "  --out-dir DIR      render each preset into DIR, named after it (deep.bdf ->\n"
              "                     DIR/deep.wav), in parallel on all cores; a preset that\n"
              "                     fails is reported and the others are still rendered\n"
              "  --seed N           seed of the start click's noise (default: the current time)\n"
              "  --tune CENTS       Tune in cents, -4800 to 4800, instead of the preset's\n"
              "  --note NOTE        Tune so that the kick settles on NOTE (A1, F#2, ...)\n"
              "  --notes FIRST..LAST  with --out-dir: one file per note from FIRST to LAST,\n"
              "                     each kick settling on its note, named PRESET_NNN-NOTE\n"
              "                     (NNN the MIDI note, 's' for '#': deep_042-Fs2.wav; in\n"
              "                     PRESET, what an SFZ player would misread, such as\n"
              "                     < > = # $ \\ * or a line break, becomes '_')\n"
              "  --sfz              with --notes: also PRESET.sfz, an SFZ instrument that\n"
              "                     maps each file to its key, written once the kicks are\n"
              "                     done and naming only those written\n";
    printSoundOutputUsage(stream);
}

// answerBeforeRunning returns an exit code for `--help` or for a usage error; otherwise `options`
// holds a checked command line.
int runRenderCommand(std::span<char *const> args, std::ostream &out, std::ostream &err, bool showProgress)
{
    RenderOptions options;
    if (const auto answered = answerBeforeRunning(options, parseOptions, args, "quor render", printRenderUsage, out, err))
        return *answered;

    // Without `--seed`, the current time in seconds seeds the click noise; a single seed serves
    // every job of the batch.
    const auto seed = options.sound.seed.value_or(static_cast<std::uint32_t>(std::time(nullptr)));
    // The wav16 given here is replaced below on each path, once it is known whether a file name or
    // a folder decides the format.
    BatchSettings settings{{SampleFormat::wav16, options.sound.rate},
                           seed,
                           options.sound.force ? ExistingOutput::replaced : ExistingOutput::kept,
                           showProgress};
    if (!options.sound.outDir) {
        // `--format` wins; otherwise the output's name chooses the format.
        settings.format.sampleFormat = options.sound.format.value_or(sampleFormatForFile(*options.output));
        RenderJob job{std::nullopt, *options.output, {}, options.tuning};
        if (!options.presets.empty())
            job.preset = options.presets.front();
        // A `-` output never reaches renderBatch: there is no file and no existing output to
        // weigh, only bytes written to `out`.
        if (*options.output == "-")
            return renderToStandardOutput(job, settings.format, seed, out, err);
        // A named output is written as Save to Wav writes it; only a folder of many asks for --force.
        settings.existing = ExistingOutput::overwritten;
        // A single job needs no "N of M" progress.
        settings.showProgress = false;
        // A one-element span over the local job, which outlives the call.
        return renderBatch({&job, 1}, settings, "quor render", err) == 0 ? 0 : 1;
    }

    // A request to end while the batch gets ready is answered as one during
    // it: the batch says what it leaves out.
    const SignalsHeld endOnlyBetweenKicks = endRequestsDeferred();
    const std::filesystem::path &folder = *options.sound.outDir;
    // A folder has no single file name to choose a format from, so `--format` alone decides, with
    // wav16 as the default.
    settings.format.sampleFormat = options.sound.format.value_or(SampleFormat::wav16);
    // The folder is created before any job is made, so a folder that cannot be created fails once
    // rather than once per job.
    if (!createOutputFolder(folder, "quor render", err))
        return 1;
    if (options.notes) {
        // packJobs and packInstruments refer to options.presets, which outlives both because
        // renderBatch returns before this function does.
        const auto jobs = packJobs(options.presets, *options.notes, folder, settings.format.sampleFormat);
        const FollowingOutputs instruments =
            options.sfz ? packInstruments(options.presets, *options.notes, folder, settings.format.sampleFormat)
                        : FollowingOutputs{};
        return renderBatch(jobs, settings, "quor render", err, instruments) == 0 ? 0 : 1;
    }
    std::vector<RenderJob> jobs;
    // Each preset is written under its own name in the folder, and the same tuning applies to all
    // of them.
    for (const auto &preset : options.presets)
        jobs.push_back({preset, outputInFolder(preset, folder, settings.format.sampleFormat), {}, options.tuning});
    return renderBatch(jobs, settings, "quor render", err) == 0 ? 0 : 1;
}

} // namespace quor
