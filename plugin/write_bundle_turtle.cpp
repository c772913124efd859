// Build step: writes the bundle's manifest and plugin description into the bundle folder given.
#include "bundle_turtle.h"
#include "plugin_description.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace {
bool writeFile(const std::filesystem::path &path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out)
        std::cerr << "write_bundle_turtle: cannot write " << path << "\n";
    return static_cast<bool>(out);
}
} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: write_bundle_turtle BUNDLE_DIR\n";
        return 2;
    }
    const std::filesystem::path bundle = argv[1];
    const bool written = writeFile(bundle / "manifest.ttl", quor::plugin::manifestTurtle()) &&
                         writeFile(bundle / quor::plugin::kDescriptionFile, quor::plugin::pluginTurtle());
    return written ? 0 : 1;
}
