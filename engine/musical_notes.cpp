/*
 * Converts between MIDI note numbers, frequencies and sharp-only note names; naming and parsing
 * share the rule that octave o starts at MIDI (o + 1) × 12, so C4 is 60.
 */
#include "musical_notes.h"

#include <array>
#include <charconv>
#include <cmath>

namespace quor {

namespace {
constexpr std::array<std::string_view, 12> kSharpNames{"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
constexpr std::array<int, 7> kLetterSemitones{9, 11, 0, 2, 4, 5, 7}; // A..G above C

// Rounds the quotient down rather than toward zero, so -1 / 12 gives -1 and note -1 lands in
// octave -2 as semitone 11, named "B-2".
int floorDiv(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }
} // namespace

double noteHz(int midiNote) { return 440.0 * std::exp2((midiNote - 69) / 12.0); }

std::string noteName(int midiNote)
{
    const int octave = floorDiv(midiNote, 12) - 1;
    const int semitone = midiNote - (octave + 1) * 12;
    return std::string(kSharpNames[static_cast<std::size_t>(semitone)]) + std::to_string(octave);
}

std::optional<int> parseNote(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    const char letter = static_cast<char>(text.front() | 0x20); // lower case
    if (letter < 'a' || letter > 'g')
        return std::nullopt;
    int semitone = kLetterSemitones[static_cast<std::size_t>(letter - 'a')];
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '#' || text.front() == 'b')) {
        semitone += text.front() == '#' ? 1 : -1;
        text.remove_prefix(1);
    }
    int octave = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), octave);
    // An octave is required and must fill the rest of the text; "Cb-1" still passes here and gives
    // MIDI -1, which the range test below refuses.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || octave < -1 || octave > 9)
        return std::nullopt;
    const int midi = (octave + 1) * 12 + semitone;
    if (midi < 0 || midi > 127)
        return std::nullopt;
    return midi;
}

} // namespace quor
