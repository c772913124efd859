/*
 * Turns the quor executable's arguments into one action. With no arguments, or with a lone preset,
 * it opens the editor through the given opener. `list`, `info`, `render` and `vary` run their
 * commands; `render` and `vary` get their bank names already turned into files. Help and version
 * go to `out`. Anything unrecognised is a usage error with exit code 2, and an exception from a
 * command becomes one message on `err` and exit code 1.
 */
#include "command_line.h"

#include "factory_arguments.h"
#include "factory_bank.h"
#include "info_command.h"
#include "on_demand_export.h"
#include "render_command.h"
#include "render_options.h"
#include "vary_command.h"

#include <cctype>
#include <exception>
#include <string>
#include <string_view>
#include <unistd.h>

#ifndef QUOR_VERSION
#error "QUOR_VERSION must be defined by the build"
#endif

namespace quor {

namespace {

void printUsage(std::ostream &stream)
{
    stream << "Usage:\n"
              "  quor                 open the editor window\n"
              "  quor PRESET.bdf      open the editor window with PRESET loaded\n"
              "  quor render ...      render kicks without a window (see 'quor render --help')\n"
              "  quor vary ...        write variations of a preset (see 'quor vary --help')\n"
              "  quor info ...        print where presets' kicks settle (see 'quor info --help')\n"
              "  quor list            print the factory presets; any PRESET may be one of them,\n"
              "                       e.g. factory:club/Punchy\\ A1 (\".bdf\" optional)\n"
              "  quor --help          show this help\n"
              "  quor --version       show the version\n\n";
    // The general help is followed by each command's own usage, with a blank line between them.
    printRenderUsage(stream);
    stream << "\n";
    printVaryUsage(stream);
    stream << "\n";
    printInfoUsage(stream);
}

// Whether the only argument names a preset to open rather than a mistyped
// command: a bank name, a path, a .bdf name or a file that is there.
bool namesPreset(std::string_view argument)
{
    // An empty or option-like argument is never a preset, so `quor -x` is reported as an unknown
    // option rather than looked up as a file.
    if (argument.empty() || argument.starts_with('-'))
        return false;
    // Compares the last four characters case-insensitively, so "KICK.BDF" counts. An argument
    // shorter than four characters cannot end in ".bdf".
    const auto endsInBdf = [&] {
        if (argument.size() < 4)
            return false;
        std::string extension(argument.substr(argument.size() - 4));
        for (char &c : extension)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return extension == ".bdf";
    };
    // The error_code overload makes a path that cannot be examined count as absent instead of
    // throwing.
    std::error_code error;
    // Any one test is enough. "mykick", with no prefix, slash or extension and no such file, is
    // taken for a mistyped command.
    return argument.starts_with(kFactoryPrefix) || argument.find('/') != std::string_view::npos || endsInBdf() ||
           std::filesystem::exists(std::filesystem::path(argument), error);
}

// The window with a preset: a bank name becomes its file; the path is made
// absolute, so the window's toolkit cannot take it for one of its options.
int openPreset(std::string_view argument, const EditorOpener &openEditor)
{
    // A name that is not a bank name is used as a path as it stands.
    std::filesystem::path file = factoryPresetFile(argument, factoryBankFolder()).value_or(std::filesystem::path(argument));
    std::error_code error;
    // If the absolute path cannot be formed, the path is passed on as given.
    const std::filesystem::path absolute = std::filesystem::absolute(file, error);
    return openEditor(error ? file : absolute);
}

} // namespace

int runCommandLine(std::span<char *const> args, const EditorOpener &openEditor, std::ostream &out,
                   std::ostream &err)
{
    // args[0] is the program's name, so a size of one means no arguments: the editor opens with an
    // empty path, that is, with no preset.
    if (args.size() <= 1)
        return openEditor({});
    // `quor -- NAME` opens NAME even when it reads like a command or an option; `quor -- render`
    // opens a file called "render". This holds only with exactly these three arguments.
    if (args.size() == 3 && std::string_view(args[1]) == "--")
        return openPreset(args[2], openEditor);
    const std::string_view command = args[1];
    // The progress counter is shown only when stderr is a terminal, so redirected logs get no
    // carriage-return lines.
    const bool progress = ::isatty(STDERR_FILENO) == 1;
    try {
        // `list` and `info` take the raw arguments and the bank folder themselves; `info` prints
        // each preset under the name it was given.
        if (command == "list")
            return runListCommand(args.subspan(2), factoryBankFolder(), out, err);
        if (command == "info")
            return runInfoCommand(args.subspan(2), factoryBankFolder(), out, err);
        // The rewritten arguments live in `commandArgs`, and `args()` points into it, so it must
        // outlive the command it is passed to.
        const FactoryArguments commandArgs(args.subspan(2), factoryBankFolder());
        if (command == "render" || command == "vary")
            loadSoundFileModule(); // before their jobs take the memory and threads it needs
        if (command == "render")
            return runRenderCommand(commandArgs.args(), out, err, progress);
        if (command == "vary")
            return runVaryCommand(commandArgs.args(), out, err, progress);
    } catch (const std::exception &e) {
        // What no single file explains, such as memory running out.
        err << "quor " << command << ": " << e.what() << "\n";
        // Exit code 1 marks a failure while running, as opposed to 2 for a usage error.
        return 1;
    }
    // Help and version are checked only after the named commands, so a preset file called "list"
    // needs `quor -- list`.
    if (command == "--help" || command == "-h") {
        out << "Quor " QUOR_VERSION " - a kick-drum synthesizer\n\n";
        printUsage(out);
        // The exit code is 0 only when flushStandardOutput reports success.
        return flushStandardOutput(out, err, "quor") ? 0 : 1;
    }
    if (command == "--version") {
        out << "quor " QUOR_VERSION "\n";
        return flushStandardOutput(out, err, "quor") ? 0 : 1;
    }
    // A preset followed by further arguments is refused rather than opened with the extras
    // ignored.
    if (namesPreset(command)) {
        if (args.size() == 2)
            return openPreset(command, openEditor);
        err << "quor: one preset at a time\n";
        printHelpPointer(err, "quor");
        return 2;
    }
    // "--frob" gives "unknown option '--frob'", and "rendr" gives "unknown command 'rendr'".
    err << "quor: unknown " << (command.starts_with('-') ? "option" : "command") << " '" << command << "'\n";
    printHelpPointer(err, "quor");
    return 2;
}

} // namespace quor
