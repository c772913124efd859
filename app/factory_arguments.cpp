/*
 * Turns bank names in a command's arguments into files, and implements `quor list`.
 * FactoryArguments owns a copy of every argument and keeps an array of pointers into those copies,
 * so a command that reads an argv-style span sees the rewritten names.
 */
#include "factory_arguments.h"

#include "factory_bank.h"
#include "render_options.h"

#include <string_view>

namespace quor {

namespace {
// These options take an output. A "factory:" text after them names a file to write, not a preset
// to read.
bool namesOutput(std::string_view option) { return option == "-o" || option == "--output" || option == "--out-dir"; }
} // namespace

FactoryArguments::FactoryArguments(std::span<char *const> args, const std::filesystem::path &bank)
{
    // `previous` starts out empty, so the first argument is never taken for an option's value.
    std::string_view previous;
    for (const char *arg : args) {
        const std::optional<std::filesystem::path> file =
            bank.empty() || namesOutput(previous) ? std::nullopt : factoryPresetFile(arg, bank);
        texts_.push_back(file ? file->string() : std::string(arg));
        previous = arg;
    }
    // The pointers are taken only once `texts_` is complete, because a push_back can reallocate
    // and move the strings' characters.
    for (std::string &text : texts_)
        pointers_.push_back(text.data());
}

void printListUsage(std::ostream &stream)
{
    stream << "Usage: quor list\n"
              "Prints the factory presets, one a line, as the other commands take them\n"
              "(quor render factory:club/Punchy\\ A1 -o a.wav).\n";
}

int runListCommand(std::span<char *const> args, const std::filesystem::path &bank, std::ostream &out,
                   std::ostream &err)
{
    // Help is given only when it is the sole argument; `list -h x` is an unexpected argument.
    if (args.size() == 1 && (std::string_view(args[0]) == "--help" || std::string_view(args[0]) == "-h")) {
        printListUsage(out);
        return flushStandardOutput(out, err, "quor list") ? 0 : 1;
    }
    if (!args.empty()) {
        err << "quor list: unexpected argument '" << args[0] << "'\n";
        printHelpPointer(err, "quor list");
        return 2;
    }
    const std::vector<FactoryPreset> presets = factoryPresets(bank);
    if (presets.empty()) {
        // The folder is named only when a bank folder is known.
        err << "quor list: no factory presets found" << (bank.empty() ? "" : " in " + bank.string()) << "\n";
        return 1;
    }
    for (const FactoryPreset &preset : presets)
        out << kFactoryPrefix << preset.name << "\n";
    return flushStandardOutput(out, err, "quor list") ? 0 : 1;
}

} // namespace quor
