#include "on_demand_module.h"
#include "shipped_file.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

#ifndef QUOR_INSTALLED_MODULE_DIR
#error "QUOR_INSTALLED_MODULE_DIR must be defined by the build"
#endif

namespace fs = std::filesystem;

fs::path onDemandModulePath(const char *fileName)
{
    return shippedFilePath(fileName, QUOR_INSTALLED_MODULE_DIR);
}

void *onDemandModuleEntry(const fs::path &module, const char *entry)
{
    // Symbols bound as they are first called, as in any program linked to
    // its libraries: binding all of them up front holds up the window's start
    // and the first Play by milliseconds.
    if (!isRegularFile(module))
        throw std::runtime_error("Cannot load " + module.string() + ": not a regular file");
    void *handle = dlopen(module.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle)
        throw std::runtime_error("Cannot load " + module.string() + ": " + dlerror());
    void *address = dlsym(handle, entry);
    if (!address)
        throw std::runtime_error(module.string() + " is broken: " + dlerror());
    return address;
}
