#pragma once

#include "export_format.h"

#include <filesystem>
#include <optional>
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

// Where a preset's kick at a note goes: DIR/<preset>_<NNN>-<note>.<ext>, the
// note after its zero-padded MIDI number so that names sort by pitch, and
// with 's' for '#' so that they need no quoting in a shell or a URL
// ("deep_042-Fs2.wav").
std::filesystem::path noteOutputInFolder(const std::filesystem::path &preset, const std::filesystem::path &folder,
                                         SampleFormat format, int midiNote);

// The SFZ instrument of a preset's pack, mapping each note's file to its key.
std::string sfzInstrument(const std::filesystem::path &preset, NoteRange notes, SampleFormat format);

// Where that instrument goes: DIR/<preset>.sfz.
std::filesystem::path sfzInFolder(const std::filesystem::path &preset, const std::filesystem::path &folder);

} // namespace quor
