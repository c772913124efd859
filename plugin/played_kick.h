#pragma once

#include "controls.h"
#include "sound_path.h"

#include <memory>

namespace quor::plugin {

// The one sound every note of the plugin plays for these positions: the
// Play of `quor render`, its click seeded with the plugin's fixed seed. The
// plugin's editor draws the same sound, so the picture is what is heard.
std::unique_ptr<PlaySound> renderPlayedKick(const ControlPositions &positions);

} // namespace quor::plugin
