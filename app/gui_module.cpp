#include "gui_module.h"

#include "termination_signals.h"

#include <dlfcn.h>
#include <iostream>
#include <system_error>

#ifndef QUOR_INSTALLED_GUI_MODULE_DIR
#error "QUOR_INSTALLED_GUI_MODULE_DIR must be defined by the build"
#endif

namespace quor {

namespace {
constexpr const char *kGuiModuleName = "libquor-gui.so";
}

std::filesystem::path guiModulePath()
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    const std::filesystem::path beside = folder / kGuiModuleName;
    if (std::filesystem::exists(beside, error))
        return beside;
    return (folder / QUOR_INSTALLED_GUI_MODULE_DIR / kGuiModuleName).lexically_normal();
}

int runEditor()
{
    const std::filesystem::path modulePath = guiModulePath();
    void *module = dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::cerr << "quor: cannot load the editor: " << dlerror() << "\n";
        return 1;
    }
    using GuiMain = int (*)(int, char **, int);
    auto guiMain = reinterpret_cast<GuiMain>(dlsym(module, "quorGuiMain"));
    if (!guiMain) {
        std::cerr << "quor: the editor module is broken: " << dlerror() << "\n";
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
