#pragma once

#include <optional>
#include <string>
#include <string_view>

// Notes in scientific pitch notation, equal temperament: MIDI note 69 is A4,
// 440 Hz; 60 is C4.
namespace quor {

double noteHz(int midiNote);

// "C4", "F#1", "C-1": sharps, never flats. Any int is named, also outside
// the MIDI range (a kick tuned far down settles below C-1).
std::string noteName(int midiNote);

// A letter A..G (either case), an optional '#' or 'b', then the octave, which
// may be negative: "A1", "f#1", "Gb1", "C-1". Empty when the text is no note
// or names one outside MIDI notes 0..127.
std::optional<int> parseNote(std::string_view text);

} // namespace quor
