#include "render_command.h"

#include "musical_notes.h"
#include "note_pack.h"
#include "render_batch.h"
#include "render_options.h"
#include "rendered_file.h"

#include <ctime>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quor {

namespace {

struct RenderOptions {
    std::vector<std::filesystem::path> presets;
    std::optional<std::string> output;
    SoundOutputOptions sound;
    KickTuning tuning;
    std::optional<NoteRange> notes; // --notes: a file per note
    bool sfz = false;
    bool help = false;
};

bool takeRenderOption(std::string_view option, ArgumentReader &reader, RenderOptions &options)
{
    if (option == "-o" || option == "--output") {
        options.output = std::string(reader.value());
    } else if (option == "--tune") {
        const ControlRange range = controlSpec(ControlId::tune).range;
        options.tuning.cents = static_cast<int>(parseNumber(option, reader.value(), range.min, range.max));
    } else if (option == "--note") {
        options.tuning.midiNote = parseNoteOption(option, reader.value());
    } else if (option == "--notes") {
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

RenderOptions parseOptions(std::span<char *const> args)
{
    RenderOptions options;
    readCommandLine(
        args, options.sound, options.help,
        [&](std::string_view option, ArgumentReader &reader) { return takeRenderOption(option, reader, options); },
        [&](std::string_view preset) { options.presets.emplace_back(preset); });
    if (options.help)
        return options;
    if (options.output && options.sound.outDir)
        throw UsageError{"-o and --out-dir exclude each other"};
    if (!options.output && !options.sound.outDir)
        throw UsageError{"no output given (-o OUT.wav, -o - for standard output, or --out-dir DIR)"};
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

// Each preset's SFZ instrument, written as its kicks are: false when one fails.
bool writeInstruments(const std::vector<std::filesystem::path> &presets, NoteRange notes,
                      const std::filesystem::path &folder, const BatchSettings &settings, std::ostream &err)
{
    bool written = true;
    for (const auto &preset : presets) {
        const std::string sfz = sfzInstrument(preset, notes, settings.format.sampleFormat);
        try {
            writeOutput(sfzInFolder(preset, folder),
                        {reinterpret_cast<const std::uint8_t *>(sfz.data()), sfz.size()}, settings.existing);
        } catch (const std::exception &e) {
            err << "quor render: " << e.what() << "\n";
            written = false;
        }
    }
    return written;
}

} // namespace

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
              "                     (NNN the MIDI note, 's' for '#': deep_042-Fs2.wav)\n"
              "  --sfz              with --notes: also PRESET.sfz, an SFZ instrument that\n"
              "                     maps each file to its key\n";
    printSoundOutputUsage(stream);
}

int runRenderCommand(std::span<char *const> args, std::ostream &out, std::ostream &err, bool showProgress)
{
    RenderOptions options;
    if (const auto answered = answerBeforeRunning(options, parseOptions, args, "quor render", printRenderUsage, out, err))
        return *answered;

    const auto seed = options.sound.seed.value_or(static_cast<std::uint32_t>(std::time(nullptr)));
    std::vector<RenderJob> jobs;
    bool instrumentsWritten = true;
    BatchSettings settings{{SampleFormat::wav16, options.sound.rate},
                           seed,
                           options.sound.force ? ExistingOutput::replaced : ExistingOutput::kept,
                           showProgress};
    if (const auto &folder = options.sound.outDir) {
        settings.format.sampleFormat = options.sound.format.value_or(SampleFormat::wav16);
        if (!createOutputFolder(*folder, "quor render", err))
            return 1;
        for (const auto &preset : options.presets) {
            if (!options.notes) {
                jobs.push_back({preset, outputInFolder(preset, *folder, settings.format.sampleFormat), {},
                                options.tuning});
                continue;
            }
            for (int note = options.notes->first; note <= options.notes->last; ++note)
                jobs.push_back({preset, noteOutputInFolder(preset, *folder, settings.format.sampleFormat, note), {},
                                KickTuning{std::nullopt, note}});
        }
        instrumentsWritten = !options.sfz || writeInstruments(options.presets, *options.notes, *folder, settings, err);
    } else {
        settings.format.sampleFormat = options.sound.format.value_or(sampleFormatForFile(*options.output));
        RenderJob job{std::nullopt, *options.output, {}, options.tuning};
        if (!options.presets.empty())
            job.preset = options.presets.front();
        if (*options.output == "-")
            return renderToStandardOutput(job, settings.format, seed, out, err);
        // A named output is written as Save to Wav writes it; only a folder of many asks for --force.
        settings.existing = ExistingOutput::overwritten;
        settings.showProgress = false;
        jobs.push_back(job);
    }
    const bool kicksWritten = renderBatch(jobs, settings, "quor render", err) == 0;
    return kicksWritten && instrumentsWritten ? 0 : 1;
}

} // namespace quor
