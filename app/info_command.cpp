/*
 * Implements `quor info`. It parses the preset names, then for each one reads its control
 * positions, finds the pitch at which its kick settles and prints that with the nearest note and
 * the cents off it. A preset that fails is reported on `err` and the rest are still printed.
 */
#include "info_command.h"

#include "factory_bank.h"
#include "musical_notes.h"
#include "render_options.h"
#include "rendered_file.h"
#include "settled_pitch.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace quor {

namespace {

struct InfoOptions {
    std::vector<std::string> presets;
    bool help = false;
};

// A lone "-" counts as a preset because of the size check. After "--", even "-x.bdf" is a preset.
InfoOptions parseOptions(std::span<char *const> args)
{
    InfoOptions options;
    ArgumentReader reader(args);
    bool optionsEnded = false;
    while (!reader.done()) {
        const std::string_view arg = reader.next();
        if (!optionsEnded && (arg == "-h" || arg == "--help")) {
            reader.refuseUnusedValue();
            options.help = true;
        }
        else if (!optionsEnded && arg == "--")
            optionsEnded = true;
        else if (!optionsEnded && arg.size() > 1 && arg.starts_with('-'))
            throw UsageError{"unknown option '" + std::string(arg) + "'"};
        else
            options.presets.emplace_back(arg);
    }
    // Help alone is enough; without help, at least one preset is needed.
    if (!options.help && options.presets.empty())
        throw UsageError{"no preset given"};
    return options;
}

std::string pitchLine(const SettledPitch &pitch)
{
    // Cents are rounded to the nearest whole number. A positive value gets an explicit '+', a
    // negative one keeps the minus sign from %ld, and zero gets neither: -11.6 prints "-12 cents"
    // and 3.4 prints "+3 cents".
    const long cents = std::lround(pitch.cents);
    char line[96];
    std::snprintf(line, sizeof line, "%.2f Hz, %s %s%ld cents", pitch.hz, noteName(pitch.midiNote).c_str(),
                  cents > 0 ? "+" : "", cents);
    return line;
}

} // namespace

void printInfoUsage(std::ostream &stream)
{
    stream << "Usage: quor info PRESET.bdf...\n"
              "Prints where each preset's kick settles: its pitch in Hz, the nearest note\n"
              "and the cents off it, as 'deep.bdf: 48.62 Hz, G1 -12 cents'.\n"
              "  -h, --help         show this help\n";
}

int runInfoCommand(std::span<char *const> args, const std::filesystem::path &bank, std::ostream &out,
                   std::ostream &err)
{
    InfoOptions options;
    // A value here is the exit code to end with, before any preset is read.
    if (const auto answered = answerBeforeRunning(options, parseOptions, args, "quor info", printInfoUsage, out, err))
        return *answered;
    int code = 0;
    // Each line names the preset as it was given: a bank name stays one.
    for (const std::string &preset : options.presets) {
        try {
            // The bank file is used only for reading; the printed name stays as given.
            const std::optional<std::filesystem::path> bankFile = factoryPresetFile(preset, bank);
            const std::string file = bankFile ? bankFile->string() : preset;
            const std::string pitch = pitchLine(settledPitch(positionsOfPreset(file)));
            out << preset << ": " << pitch << "\n";
        } catch (const std::exception &e) {
            err << "quor info: " << e.what() << "\n";
            // One failing preset sets the exit code to 1 but does not stop the loop.
            code = 1;
        }
    }
    // A failed flush turns any result into 1.
    return flushStandardOutput(out, err, "quor info") ? code : 1;
}

} // namespace quor
