#pragma once

#include "controls.h"

#include <array>
#include <span>

namespace quor::plugin::dpf {

// A preset of the factory bank as the host's program list shows it: named
// as the LV2's presets, with the positions `quor render` applies.
struct FactoryProgram {
    const char *name;
    std::array<int, kControlCount> positions;
};

// Written at build time from the bank's files.
std::span<const FactoryProgram> factoryPrograms();

} // namespace quor::plugin::dpf
