// Build step: writes the bundle's manifest, plugin description and factory
// presets (from the bank folder given) into the bundle folder given.
#include "bundle_turtle.h"
#include "plugin_description.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

namespace {
// close() flushes the stream, so a failed flush sets the failbit before the check and the file
// counts as not written.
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
    // Exit code 2 means a usage error; 1 means any other failure.
    if (argc != 3) {
        std::cerr << "usage: write_bundle_turtle BUNDLE_DIR BANK_DIR\n";
        return 2;
    }
    const std::filesystem::path bundle = argv[1];
    std::vector<quor::plugin::BundlePreset> presets;
    try {
        presets = quor::plugin::bundlePresetsOf(argv[2]);
    } catch (const std::exception &e) {
        std::cerr << "write_bundle_turtle: " << e.what() << "\n";
        return 1;
    }
    // An empty bank is treated as an error rather than written as empty preset data.
    if (presets.empty()) {
        std::cerr << "write_bundle_turtle: no presets in " << argv[2] << "\n";
        return 1;
    }
    // && stops at the first failed write, so the files after it are not written.
    const bool written = writeFile(bundle / "manifest.ttl", quor::plugin::manifestTurtle(presets)) &&
                         writeFile(bundle / quor::plugin::kDescriptionFile, quor::plugin::pluginTurtle()) &&
                         writeFile(bundle / quor::plugin::kPresetsFile, quor::plugin::presetsTurtle(presets));
    return written ? 0 : 1;
}
