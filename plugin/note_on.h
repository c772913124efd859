#pragma once

#include <cstdint>
#include <span>

namespace quor::plugin {

// The velocity of a MIDI event that starts a note, or 0 when it starts none:
// other messages, note-ons of velocity 0 (note-offs), and the malformed
// events a host may pass on — shorter or longer than a note-on, without a
// status byte (running status), or with a data byte above 7 bits.
std::uint8_t noteOnVelocity(std::span<const std::uint8_t> event);

} // namespace quor::plugin
