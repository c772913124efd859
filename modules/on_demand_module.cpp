#include "on_demand_module.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <system_error>

#ifndef QUOR_INSTALLED_MODULE_DIR
#error "QUOR_INSTALLED_MODULE_DIR must be defined by the build"
#endif

namespace fs = std::filesystem;

namespace {

// The file of the program or module this code was linked into.
fs::path ownObject()
{
    Dl_info info{};
    link_map *object = nullptr;
    if (dladdr1(reinterpret_cast<void *>(&onDemandModulePath), &info, reinterpret_cast<void **>(&object),
                RTLD_DL_LINKMAP) &&
        object && object->l_name[0] != '\0')
        return object->l_name; // a module, by the full path it was loaded by
    std::error_code error;     // the program itself
    return fs::read_symlink("/proc/self/exe", error);
}

// Loading reads the file: a fifo or a device in a module's place would
// hang or feed the loader garbage.
bool isRegularFile(const fs::path &path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

#ifdef QUOR_BUILD_TREE
// Whether `object` lies inside this build's tree. A copy installed from the
// build must not reach back into it: whoever can write there would run code
// in the installed program.
bool insideBuildTree(const fs::path &object)
{
    std::error_code error;
    const fs::path tree = fs::weakly_canonical(QUOR_BUILD_TREE, error);
    const fs::path file = fs::weakly_canonical(object, error);
    const auto [treeEnd, fileAt] = std::mismatch(tree.begin(), tree.end(), file.begin(), file.end());
    return treeEnd == tree.end();
}
#endif

} // namespace

fs::path onDemandModulePath(const char *fileName)
{
    const fs::path object = ownObject();
    const fs::path folder = object.parent_path();
    const fs::path installed = (folder / QUOR_INSTALLED_MODULE_DIR / fileName).lexically_normal();
    for (const fs::path &candidate : {folder / fileName, installed})
        if (isRegularFile(candidate))
            return candidate;
#ifdef QUOR_BUILD_TREE
    if (insideBuildTree(object))
        return fs::path(QUOR_BUILD_TREE) / "app" / fileName;
#endif
    return installed; // missing: loading it says so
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
