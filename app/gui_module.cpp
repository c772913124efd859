/*
 * Runs the editor from a module that is loaded only when the window is wanted. The module's entry
 * point gets an argv and the descriptor from catchTerminationSignals.
 */
#include "gui_module.h"

#include "on_demand_module.h"
#include "termination_signals.h"

#include <exception>
#include <iostream>
#include <string>

namespace quor {

int runEditor(const std::filesystem::path &preset)
{
    using GuiMain = int (*)(int, char **, int);
    GuiMain guiMain = nullptr;
    try {
        // A module that cannot be loaded, or that lacks the entry point, is reported and gives
        // exit code 1 before any signal is caught.
        guiMain = reinterpret_cast<GuiMain>(onDemandModuleEntry(onDemandModulePath("libquor-gui.so"), "quorGuiMain"));
    } catch (const std::exception &error) {
        std::cerr << "quor: cannot load the editor: " << error.what() << "\n";
        return 1;
    }
    const int terminationFd = catchTerminationSignals();
    // The preset goes to the module as the window's one argument.
    char name[] = "quor";
    std::string presetText = preset.string();
    char *argv[] = {name, presetText.data(), nullptr};
    // An argument count of 1 hides the empty preset, so the window opens without one.
    const int code = guiMain(preset.empty() ? 1 : 2, argv, terminationFd);
    // Once the window returns, a caught termination signal ends the process by that signal rather
    // than by returning `code`.
    if (const int signo = caughtTerminationSignal())
        endBySignal(signo);
    return code;
}

} // namespace quor
