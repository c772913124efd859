/*
 * Names the files of a chromatic pack and writes its SFZ text. Each note's file name joins the
 * pack name, a zero-padded MIDI number and the note name. sfzInstrument builds its sample names
 * the same way, so they match the paths that noteOutputInFolder gives.
 */
#include "note_pack.h"

#include "musical_notes.h"

#include <algorithm>
#include <cstdio>

namespace quor {

namespace fs = std::filesystem;

std::optional<NoteRange> parseNoteRange(std::string_view text)
{
    // The first ".." splits the text: "C1..B1" gives C1 and B1. "C1..C1" is a one-note range,
    // since only first > last is refused.
    const auto dots = text.find("..");
    if (dots == std::string_view::npos)
        return std::nullopt;
    const auto first = parseNote(text.substr(0, dots));
    const auto last = parseNote(text.substr(dots + 2));
    if (!first || !last || *first > *last)
        return std::nullopt;
    return NoteRange{*first, *last};
}

namespace {

std::string noteTag(int midiNote)
{
    std::string name = noteName(midiNote);
    // '#' becomes 's', so "F#2" is written "Fs2".
    std::replace(name.begin(), name.end(), '#', 's');
    char number[8];
    // Pads to three digits: 42 becomes "042", so the tag reads "042-Fs2".
    std::snprintf(number, sizeof number, "%03d", midiNote);
    return std::string(number) + "-" + name;
}

std::string noteFileName(std::string_view pack, SampleFormat format, int midiNote)
{
    return std::string(pack) + "_" + noteTag(midiNote) + std::string(sampleFormatSpec(format).extension);
}

bool staysInAnSfzName(char c, bool first)
{
    const auto byte = static_cast<unsigned char>(c);
    // Bytes of 0x80 and above are kept, so multibyte UTF-8 characters pass through whole.
    if (byte >= 0x80) // a part of a UTF-8 letter
        return true;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    if (c == ' ')
        return !first; // a value's leading spaces are not part of it
    // Any character not listed here is replaced.
    return std::string_view("-_.,+()[]!&@~").find(c) != std::string_view::npos;
}

} // namespace

std::string packName(const fs::path &preset)
{
    std::string name = preset.stem().string();
    // Only index 0 is judged as leading, so " a b" becomes "_a b": the first space is replaced and
    // the later one stays.
    for (std::size_t i = 0; i < name.size(); ++i)
        if (!staysInAnSfzName(name[i], i == 0))
            name[i] = '_';
    return name;
}

fs::path noteOutputInFolder(std::string_view pack, const fs::path &folder, SampleFormat format, int midiNote)
{
    return folder / noteFileName(pack, format, midiNote);
}

std::string sfzInstrument(std::string_view pack, std::span<const int> midiNotes, SampleFormat format)
{
    std::string sfz = "// " + std::string(pack);
    // The header comment names the range from the front and back of `midiNotes`.
    if (!midiNotes.empty())
        sfz += ", " + noteName(midiNotes.front()) + " to " + noteName(midiNotes.back());
    sfz += ": one kick rendered at each note, played as it is\n"
           "<group> loop_mode=one_shot\n";
    // Each region covers one key, with lokey, hikey and pitch_keycenter equal, so every sample
    // plays at the pitch it was rendered at.
    for (const int note : midiNotes) {
        const std::string key = std::to_string(note);
        // The sample comes last: its name runs to the end of the line, spaces and all.
        sfz += "<region> lokey=" + key + " hikey=" + key + " pitch_keycenter=" + key +
               " sample=" + noteFileName(pack, format, note) + "\n";
    }
    return sfz;
}

fs::path sfzInFolder(std::string_view pack, const fs::path &folder) { return folder / (std::string(pack) + ".sfz"); }

} // namespace quor
