#pragma once

#include <optional>
#include <span>

namespace quor {

// The command line of quor-plugin-window, as a plugin starts it:
//   quor-plugin-window --parent <X11 window id> --channel <fd> [--scale <100|150|200>]
struct PluginWindowArguments {
    unsigned long long parent = 0; // the host's window to lie in
    int channel = -1;              // the socket to the plugin; above 2
    int scale = 100;               // percent
};

// Nothing when anything is missing, repeated, unknown or out of range.
std::optional<PluginWindowArguments> readPluginWindowArguments(std::span<char *const> arguments);

} // namespace quor
