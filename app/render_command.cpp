#include "render_command.h"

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
    bool help = false;
};

RenderOptions parseOptions(std::span<char *const> args)
{
    RenderOptions options;
    readCommandLine(
        args, options.sound, options.help,
        [&](std::string_view option, ArgumentReader &reader) {
            if (option != "-o" && option != "--output")
                return false;
            options.output = std::string(reader.value());
            return true;
        },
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
    return options;
}

int renderToStandardOutput(const std::optional<std::filesystem::path> &preset, const ExportFormat &format,
                           std::uint32_t seed, std::ostream &out, std::ostream &err)
{
    try {
        const auto file = renderedFile(preset, format, seed);
        out.write(reinterpret_cast<const char *>(file.data()), static_cast<std::streamsize>(file.size()));
    } catch (const std::exception &e) {
        err << "quor render: " << e.what() << "\n";
        return 1;
    }
    return flushStandardOutput(out, err, "quor render") ? 0 : 1;
}

} // namespace

void printRenderUsage(std::ostream &stream)
{
    stream << "Usage: quor render [PRESET.bdf] -o OUT [--seed N] [--format F] [--rate HZ]\n"
              "       quor render PRESET.bdf... --out-dir DIR [--seed N] [--format F] [--rate HZ] [--force]\n"
              "Renders the kick of a preset (or of the start-up settings) exactly as the\n"
              "editor's Play would, by default into a 16-bit mono WAV file at 44,100 Hz.\n"
              "  -o, --output FILE  where to write the sound; '-' writes to standard output;\n"
              "                     an existing file is replaced\n"
              "  --out-dir DIR      render each preset into DIR, named after it (deep.bdf ->\n"
              "                     DIR/deep.wav), in parallel on all cores; a preset that\n"
              "                     fails is reported and the others are still rendered\n"
              "  --seed N           seed of the start click's noise (default: the current time)\n";
    printSoundOutputUsage(stream);
}

int runRenderCommand(std::span<char *const> args, std::ostream &out, std::ostream &err, bool showProgress)
{
    RenderOptions options;
    if (const auto answered = answerBeforeRunning(options, parseOptions, args, "quor render", printRenderUsage, out, err))
        return *answered;

    const auto seed = options.sound.seed.value_or(static_cast<std::uint32_t>(std::time(nullptr)));
    std::vector<RenderJob> jobs;
    BatchSettings settings{{SampleFormat::wav16, options.sound.rate},
                           seed,
                           options.sound.force ? ExistingOutput::replaced : ExistingOutput::kept,
                           showProgress};
    if (const auto &folder = options.sound.outDir) {
        settings.format.sampleFormat = options.sound.format.value_or(SampleFormat::wav16);
        if (!createOutputFolder(*folder, "quor render", err))
            return 1;
        for (const auto &preset : options.presets)
            jobs.push_back({preset, outputInFolder(preset, *folder, settings.format.sampleFormat)});
    } else {
        settings.format.sampleFormat = options.sound.format.value_or(sampleFormatForFile(*options.output));
        std::optional<std::filesystem::path> preset;
        if (!options.presets.empty())
            preset = options.presets.front();
        if (*options.output == "-")
            return renderToStandardOutput(preset, settings.format, seed, out, err);
        // A named output is written as Save to Wav writes it; only a folder of many asks for --force.
        settings.existing = ExistingOutput::overwritten;
        settings.showProgress = false;
        jobs.push_back({preset, *options.output});
    }
    return renderBatch(jobs, settings, "quor render", err) == 0 ? 0 : 1;
}

} // namespace quor
