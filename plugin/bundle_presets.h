#pragma once

#include "controls.h"

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace quor::plugin {

inline constexpr std::string_view kPresetsFile = "presets.ttl";

// A factory preset as the bundle carries it: the control positions its
// .bdf gives `quor render` (couplings and clamping applied), as port values.
struct BundlePreset {
    std::string name; // "club/Punchy A1"
    ControlPositions positions;
};

// Reads every preset of the bank as `quor render` applies it to the start-up
// positions. Throws std::runtime_error when one cannot be read.
std::vector<BundlePreset> bundlePresetsOf(const std::filesystem::path &bank);

// The preset's URI: the plugin's, then /presets/ and its name, percent-encoded.
std::string presetUri(const BundlePreset &preset);

// "club: Punchy A1": the style folder first, so a host's flat menu groups them.
std::string presetLabel(const BundlePreset &preset);

// The manifest's lines that announce the presets, and presets.ttl.
std::string presetManifestEntries(std::span<const BundlePreset> presets);
std::string presetsTurtle(std::span<const BundlePreset> presets);

} // namespace quor::plugin
