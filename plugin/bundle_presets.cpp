/*
 * Turns the factory bank's preset files into control positions and writes them out as LV2 preset
 * Turtle. It produces manifest entries that point at presets.ttl, and presets.ttl itself, which
 * lists each preset's label and port values. Both outputs build their URIs through presetUri, so
 * the two always name a preset the same way.
 */
#include "bundle_presets.h"

#include "factory_bank.h"
#include "plugin_description.h"
#include "preset_apply.h"
#include "preset_record.h"

#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace quor::plugin {

namespace {

bool isUnreserved(unsigned char c)
{
    // These are the characters RFC 3986 leaves unreserved, plus '/', so the style folder stays a
    // path segment of the URI.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '/';
}

std::string percentEncoded(const std::string &text)
{
    std::string encoded;
    for (const unsigned char c : text) {
        if (isUnreserved(c)) {
            encoded += static_cast<char>(c);
        } else {
            char escape[4];
            // Three characters plus the terminating NUL fit the buffer. A space becomes "%20", so
            // "club/Punchy A1" is encoded as "club/Punchy%20A1".
            std::snprintf(escape, sizeof escape, "%%%02X", c);
            encoded += escape;
        }
    }
    return encoded;
}

// Turtle string escapes; bank names hold no quotes, but the build must not
// write broken Turtle if one ever does.
std::string turtleString(const std::string &text)
{
    std::string escaped;
    for (const char c : text) {
        if (c == '"' || c == '\\')
            escaped += '\\';
        escaped += c;
    }
    return '"' + escaped + '"';
}

constexpr std::string_view kPresetPrefixes = "@prefix lv2:  <http://lv2plug.in/ns/lv2core#> .\n"
                                             "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
                                             "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n\n";

} // namespace

std::vector<BundlePreset> bundlePresetsOf(const std::filesystem::path &bank)
{
    std::vector<BundlePreset> presets;
    for (const FactoryPreset &preset : factoryPresets(bank)) {
        // Each preset starts from freshly made positions, so no value set by the previous preset
        // carries over.
        ControlPositions positions;
        PresetRecord record = presetRecordOf(positions);
        std::string error;
        if (!readPresetFile(preset.file, record, error))
            throw std::runtime_error(error);
        applyPreset(record, positions);
        presets.push_back({preset.name, positions});
    }
    return presets;
}

std::string presetUri(const BundlePreset &preset)
{
    return std::string(kUri) + "/presets/" + percentEncoded(preset.name);
}

std::string presetLabel(const BundlePreset &preset)
{
    std::string label = preset.name;
    // Only the first slash is replaced, so "club/Punchy A1" becomes "club: Punchy A1".
    if (const auto slash = label.find('/'); slash != std::string::npos)
        label.replace(slash, 1, ": ");
    return label;
}

std::string presetManifestEntries(std::span<const BundlePreset> presets)
{
    std::ostringstream out;
    for (const BundlePreset &preset : presets)
        out << "\n<" << presetUri(preset) << ">\n"
            << "    a pset:Preset ;\n"
            << "    lv2:appliesTo <" << kUri << "> ;\n"
            << "    rdfs:seeAlso <" << kPresetsFile << "> .\n";
    return out.str();
}

std::string presetsTurtle(std::span<const BundlePreset> presets)
{
    std::ostringstream out;
    out << kPresetPrefixes;
    for (const BundlePreset &preset : presets) {
        out << "<" << presetUri(preset) << ">\n"
            << "    a pset:Preset ;\n"
            << "    lv2:appliesTo <" << kUri << "> ;\n"
            << "    rdfs:label " << turtleString(presetLabel(preset)) << " ;\n"
            << "    lv2:port";
        // The first port node opens with " [" and each later one with " , [". Each value gets ".0"
        // appended, so 12 is written as 12.0, a decimal literal in Turtle.
        for (std::size_t i = 0; i < kControls.size(); ++i)
            out << (i == 0 ? " [\n" : " , [\n") << "        lv2:symbol \"" << kControls[i].name << "\" ;\n"
                << "        pset:value " << preset.positions[kControls[i].id] << ".0\n    ]";
        // Ends the preset's statement after its last port node.
        out << " .\n\n";
    }
    return out.str();
}

} // namespace quor::plugin
