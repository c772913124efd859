#pragma once

#include <QString>

#include <optional>

// What the user typed into Tune's field: cents, as the field shows them or
// plainly ("-201", "+35", "−201 ct"), or a note ("F1", "f#1", "Gb1").
struct TuneEntry {
    enum class Kind { cents, note };
    Kind kind;
    int value; // cents (any size: the caller checks Tune's range), or a MIDI note
};

// Empty when the text is neither cents nor a note of MIDI's range.
std::optional<TuneEntry> readTuneEntry(const QString &text);
