#include "note_pack.h"

#include "musical_notes.h"

#include <algorithm>
#include <cstdio>

namespace quor {

namespace fs = std::filesystem;

std::optional<NoteRange> parseNoteRange(std::string_view text)
{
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
    std::replace(name.begin(), name.end(), '#', 's');
    char number[8];
    std::snprintf(number, sizeof number, "%03d", midiNote);
    return std::string(number) + "-" + name;
}

std::string noteFileName(const fs::path &preset, SampleFormat format, int midiNote)
{
    return preset.stem().string() + "_" + noteTag(midiNote) + std::string(sampleFormatSpec(format).extension);
}

} // namespace

fs::path noteOutputInFolder(const fs::path &preset, const fs::path &folder, SampleFormat format, int midiNote)
{
    return folder / noteFileName(preset, format, midiNote);
}

std::string sfzInstrument(const fs::path &preset, NoteRange notes, SampleFormat format)
{
    std::string sfz = "// " + preset.stem().string() + ", " + noteName(notes.first) + " to " +
                      noteName(notes.last) + ": one kick rendered at each note, played as it is\n"
                      "<group> loop_mode=one_shot\n";
    for (int note = notes.first; note <= notes.last; ++note) {
        const std::string key = std::to_string(note);
        // The sample comes last: its name runs to the end of the line, spaces and all.
        sfz += "<region> lokey=" + key + " hikey=" + key + " pitch_keycenter=" + key +
               " sample=" + noteFileName(preset, format, note) + "\n";
    }
    return sfz;
}

fs::path sfzInFolder(const fs::path &preset, const fs::path &folder)
{
    return folder / (preset.stem().string() + ".sfz");
}

} // namespace quor
