#include "render_command.h"

#include "atomic_file.h"
#include "preset_apply.h"
#include "preset_record.h"
#include "sound_path.h"

#include <charconv>
#include <ctime>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace quor {

namespace {

struct RenderOptions {
    std::optional<std::string> preset;
    std::optional<std::string> output;
    std::optional<std::uint32_t> seed;
    bool help = false;
};

struct UsageError {
    std::string message;
};

std::uint32_t parseSeed(std::string_view text)
{
    std::uint32_t seed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (error != std::errc() || end != text.data() + text.size())
        throw UsageError{"invalid seed '" + std::string(text) + "' (expected 0 to 4294967295)"};
    return seed;
}

RenderOptions parseOptions(std::span<char *const> args)
{
    RenderOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        auto value = [&]() -> std::string_view {
            if (i + 1 >= args.size())
                throw UsageError{"option " + std::string(arg) + " needs a value"};
            return args[++i];
        };
        if (arg == "-h" || arg == "--help")
            options.help = true;
        else if (arg == "-o" || arg == "--output")
            options.output = std::string(value());
        else if (arg == "--seed")
            options.seed = parseSeed(value());
        else if (arg.size() > 1 && arg.starts_with('-'))
            throw UsageError{"unknown option '" + std::string(arg) + "'"};
        else if (options.preset)
            throw UsageError{"more than one preset given"};
        else
            options.preset = std::string(arg);
    }
    if (!options.help && !options.output)
        throw UsageError{"no output given (-o OUT.wav, or -o - for standard output)"};
    return options;
}

} // namespace

void printRenderUsage(std::ostream &stream)
{
    stream << "Usage: quor render [PRESET.bdf] -o OUT.wav [--seed N]\n"
              "Renders the kick of a preset (or of the start-up settings) into a 16-bit\n"
              "mono WAV file, exactly as the editor's Play would.\n"
              "  -o, --output FILE  where to write the WAV file; '-' writes to standard output\n"
              "  --seed N           seed of the start click's noise (default: the current time)\n"
              "  -h, --help         show this help\n";
}

int runRenderCommand(std::span<char *const> args, std::ostream &out, std::ostream &err)
{
    RenderOptions options;
    try {
        options = parseOptions(args);
    } catch (const UsageError &e) {
        err << "quor render: " << e.message << "\n";
        printRenderUsage(err);
        return 2;
    }
    if (options.help) {
        printRenderUsage(out);
        return 0;
    }

    ControlPositions positions;
    if (options.preset) {
        PresetRecord record; // zeroed, as before the editor's first load
        std::string reason;
        if (!readPresetFile(*options.preset, record, reason)) {
            err << "quor render: FileLoad Error: " << *options.preset << ": " << reason << "\n";
            return 1;
        }
        applyPreset(record, positions);
    }

    const auto seed = options.seed.value_or(static_cast<std::uint32_t>(std::time(nullptr)));
    const auto sound = renderPlay(positions, seed, 0);
    const auto image = sound->image.fileImage();
    if (*options.output == "-") {
        out.write(reinterpret_cast<const char *>(image.data()), static_cast<std::streamsize>(image.size()));
        out.flush();
        if (!out) {
            err << "quor render: cannot write to standard output\n";
            return 1;
        }
        return 0;
    }
    try {
        writeFileAtomically(*options.output, image);
    } catch (const std::exception &e) {
        err << "quor render: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

} // namespace quor
