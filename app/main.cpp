#include "render_command.h"
#include "vary_command.h"

#include <dlfcn.h>
#include <iostream>
#include <span>
#include <string_view>
#include <unistd.h>

#ifndef QUOR_VERSION
#error "QUOR_VERSION must be defined by the build"
#endif

namespace {

void printHelp()
{
    std::cout << "Quor " QUOR_VERSION " - a kick-drum synthesizer\n\n"
                 "Usage:\n"
                 "  quor                 open the editor window\n"
                 "  quor render ...      render kicks without a window (see 'quor render --help')\n"
                 "  quor vary ...        write variations of a preset (see 'quor vary --help')\n"
                 "  quor --help          show this help\n"
                 "  quor --version       show the version\n\n";
    quor::printRenderUsage(std::cout);
    std::cout << "\n";
    quor::printVaryUsage(std::cout);
}

// The window lives in a module loaded only when needed, so the headless
// renderer starts without paying for the GUI toolkit. Its symbols are bound
// as they are first called, as in any program linked to the toolkit: binding
// all of them up front would hold up the window's start by milliseconds.
int runEditor(int argc, char **argv)
{
    void *module = dlopen("libquor-gui.so", RTLD_LAZY | RTLD_LOCAL);
    if (!module) {
        std::cerr << "quor: cannot load the editor: " << dlerror() << "\n";
        return 1;
    }
    using GuiMain = int (*)(int, char **);
    auto guiMain = reinterpret_cast<GuiMain>(dlsym(module, "quorGuiMain"));
    if (!guiMain) {
        std::cerr << "quor: the editor module is broken: " << dlerror() << "\n";
        return 1;
    }
    return guiMain(argc, argv);
}

} // namespace

int main(int argc, char **argv)
{
    const std::span<char *const> args(argv, static_cast<std::size_t>(argc));
    if (args.size() > 1) {
        const std::string_view command = args[1];
        const bool progress = ::isatty(STDERR_FILENO) == 1;
        if (command == "render")
            return quor::runRenderCommand(args.subspan(2), std::cout, std::cerr, progress);
        if (command == "vary")
            return quor::runVaryCommand(args.subspan(2), std::cout, std::cerr, progress);
        if (command == "--help" || command == "-h") {
            printHelp();
            return 0;
        }
        if (command == "--version") {
            std::cout << "quor " QUOR_VERSION "\n";
            return 0;
        }
    }
    return runEditor(argc, argv);
}
