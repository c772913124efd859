#include "gui_module.h"

#include "on_demand_module.h"
#include "termination_signals.h"

#include <exception>
#include <iostream>

namespace quor {

int runEditor()
{
    using GuiMain = int (*)(int, char **, int);
    GuiMain guiMain = nullptr;
    try {
        guiMain = reinterpret_cast<GuiMain>(onDemandModuleEntry(onDemandModulePath("libquor-gui.so"), "quorGuiMain"));
    } catch (const std::exception &error) {
        std::cerr << "quor: cannot load the editor: " << error.what() << "\n";
        return 1;
    }
    const int terminationFd = catchTerminationSignals();
    char name[] = "quor";
    char *argv[] = {name, nullptr};
    const int code = guiMain(1, argv, terminationFd);
    if (const int signo = caughtTerminationSignal())
        endBySignal(signo);
    return code;
}

} // namespace quor
