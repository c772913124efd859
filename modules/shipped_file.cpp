#include "shipped_file.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The file of the program, module or plugin this code was linked into.
fs::path ownObject()
{
    Dl_info info{};
    link_map *object = nullptr;
    if (dladdr1(reinterpret_cast<void *>(&shippedFilePath), &info, reinterpret_cast<void **>(&object),
                RTLD_DL_LINKMAP) &&
        object && object->l_name[0] != '\0')
        return object->l_name; // a shared object, by the full path it was loaded by
    std::error_code error;     // the program itself
    return fs::read_symlink("/proc/self/exe", error);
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

bool isRegularFile(const fs::path &path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

fs::path shippedFilePath(const char *fileName, const fs::path &installedDir)
{
    const fs::path object = ownObject();
    const fs::path folder = object.parent_path();
    const fs::path installed = (folder / installedDir / fileName).lexically_normal();
    for (const fs::path &candidate : {folder / fileName, installed})
        if (isRegularFile(candidate))
            return candidate;
#ifdef QUOR_BUILD_TREE
    if (insideBuildTree(object))
        return fs::path(QUOR_BUILD_TREE) / "app" / fileName;
#endif
    return installed;
}
