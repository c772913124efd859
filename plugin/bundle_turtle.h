#pragma once

#include "bundle_presets.h"

#include <span>
#include <string>

namespace quor::plugin {

// The bundle's Turtle files, written from the control table and the plugin
// description so that none lists the controls by hand. The manifest also
// announces the factory presets, which presets.ttl describes.
std::string manifestTurtle(std::span<const BundlePreset> presets);
std::string pluginTurtle();

} // namespace quor::plugin
