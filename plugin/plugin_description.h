#pragma once

#include "controls.h"

#include <cstdint>
#include <string_view>

// What a host learns from the bundle's Turtle and the plugin's code must agree
// on: the URI, the shared object's name and the port layout. The control ports
// follow the control table, in its order; the plugin's own switch, Note
// Tracking, is not a control of a preset and comes after the last of them,
// so the control ports keep the indices they had before it.
namespace quor::plugin {

inline constexpr std::string_view kUri = "https://quor.github.io/lv2/quor";
inline constexpr std::string_view kBinaryName = "quor.so";
inline constexpr std::string_view kDescriptionFile = "quor.ttl";
// The window: an X11 UI of its own shared object, which starts the editor.
inline constexpr std::string_view kUiUri = "https://quor.github.io/lv2/quor#ui";
inline constexpr std::string_view kUiBinaryName = "quor_ui.so";

inline constexpr std::uint32_t kMidiInPort = 0;
inline constexpr std::uint32_t kAudioOutPort = 1;
inline constexpr std::uint32_t kFirstControlPort = 2;
inline constexpr std::uint32_t kNoteTrackingPort = kFirstControlPort + static_cast<std::uint32_t>(kControlCount);
inline constexpr std::uint32_t kPortCount = kNoteTrackingPort + 1;

constexpr std::uint32_t controlPort(ControlId id) { return kFirstControlPort + static_cast<std::uint32_t>(id); }

// The sample rates the plugin runs at. Below, a kick keeps too little of its
// sound; above, its buffers would take hundreds of megabytes.
inline constexpr double kMinRate = 8000;
inline constexpr double kMaxRate = 768000;

// The start click's noise is seeded with this in every render, so an offline
// bounce gives the same samples every time.
inline constexpr std::uint32_t kClickSeed = 1;

} // namespace quor::plugin
