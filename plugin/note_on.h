#pragma once

#include <cstdint>
#include <span>

namespace quor::plugin {

struct NoteOn {
    std::uint8_t note = 0;
    std::uint8_t velocity = 0; // 0: the event starts no note
};

// The note and velocity of a MIDI event that starts a note, or velocity 0
// when it starts none: other messages, note-ons of velocity 0 (note-offs),
// and the malformed events a host may pass on — shorter or longer than a
// note-on, without a status byte (running status), or with a data byte above
// 7 bits.
NoteOn noteOn(std::span<const std::uint8_t> event);

} // namespace quor::plugin
