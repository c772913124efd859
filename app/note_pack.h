#pragma once

#include "export_format.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// A chromatic pack: one file per note of a range for each preset, and an SFZ
// instrument that maps each file to its key.
namespace quor {

struct NoteRange {
    int first; // MIDI notes, first <= last
    int last;
};

// "C1..B1"; empty when either end is no note or the range runs downwards.
std::optional<NoteRange> parseNoteRange(std::string_view text);

// What a preset's pack is named after: the preset's name without its
// extension, each character that an SFZ player reads as more than a file
// name's (a line break, '<', '>', '=', '#', '$', '\\', '*', quotes, other
// punctuation and control characters) and a leading space turned into '_'
// ("a<b>.bdf" -> "a_b_"). Letters, digits, spaces, "-_.,+()[]!&@~" and
// non-ASCII letters stay.
std::string packName(const std::filesystem::path &preset);

// Where a pack's kick at a note goes: DIR/<pack>_<NNN>-<note>.<ext>, the note
// after its zero-padded MIDI number so that names sort by pitch, and with 's'
// for '#' so that they need no quoting in a shell or a URL
// ("deep_042-Fs2.wav").
std::filesystem::path noteOutputInFolder(std::string_view pack, const std::filesystem::path &folder,
                                         SampleFormat format, int midiNote);

// The SFZ instrument of a pack, mapping the file of each of `midiNotes` to
// its key.
std::string sfzInstrument(std::string_view pack, std::span<const int> midiNotes, SampleFormat format);

// Where that instrument goes: DIR/<pack>.sfz.
std::filesystem::path sfzInFolder(std::string_view pack, const std::filesystem::path &folder);

} // namespace quor
