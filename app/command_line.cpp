#include "command_line.h"

#include "factory_arguments.h"
#include "factory_bank.h"
#include "info_command.h"
#include "on_demand_export.h"
#include "render_command.h"
#include "render_options.h"
#include "vary_command.h"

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
              "  quor render ...      render kicks without a window (see 'quor render --help')\n"
              "  quor vary ...        write variations of a preset (see 'quor vary --help')\n"
              "  quor info ...        print where presets' kicks settle (see 'quor info --help')\n"
              "  quor list            print the factory presets; any PRESET may be one of them,\n"
              "                       e.g. factory:club/Punchy\\ A1 (\".bdf\" optional)\n"
              "  quor --help          show this help\n"
              "  quor --version       show the version\n\n";
    printRenderUsage(stream);
    stream << "\n";
    printVaryUsage(stream);
    stream << "\n";
    printInfoUsage(stream);
}

} // namespace

int runCommandLine(std::span<char *const> args, const std::function<int()> &openEditor, std::ostream &out,
                   std::ostream &err)
{
    if (args.size() <= 1)
        return openEditor();
    const std::string_view command = args[1];
    const bool progress = ::isatty(STDERR_FILENO) == 1;
    try {
        if (command == "list")
            return runListCommand(args.subspan(2), factoryBankFolder(), out, err);
        if (command == "info")
            return runInfoCommand(args.subspan(2), factoryBankFolder(), out, err);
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
        return 1;
    }
    if (command == "--help" || command == "-h") {
        out << "Quor " QUOR_VERSION " - a kick-drum synthesizer\n\n";
        printUsage(out);
        return flushStandardOutput(out, err, "quor") ? 0 : 1;
    }
    if (command == "--version") {
        out << "quor " QUOR_VERSION "\n";
        return flushStandardOutput(out, err, "quor") ? 0 : 1;
    }
    err << "quor: unknown " << (command.starts_with('-') ? "option" : "command") << " '" << command << "'\n";
    printUsage(err);
    return 2;
}

} // namespace quor
