#pragma once

#include "controls.h"

#include <array>
#include <cstdint>

namespace quor::plugin {

// The notes whose kicks are rendered ahead while Note Tracking is on: C0 to
// C4, wider than any kick's key on both sides. Notes outside play the
// nearest end's kick.
inline constexpr int kFirstTrackedNote = 12; // C0
inline constexpr int kLastTrackedNote = 60;  // C4
inline constexpr int kTrackedNoteCount = kLastTrackedNote - kFirstTrackedNote + 1;

// The positions whose kick settles on `midiNote`: Tune replaced by the
// cents that take the untuned kick there, held within Tune's range.
ControlPositions positionsForNote(const ControlPositions &positions, int midiNote);

// Which kick buffer each tracked note plays, and which notes need a render
// since the last control move. A note plays its buffer while a new one is
// rendered elsewhere, so a voice never hears its samples change. Runs on the
// audio thread and never allocates.
class TrackedNotes {
public:
    // The tracked note a MIDI note plays.
    static int trackedNote(int midiNote);

    // The buffer `note` plays, or -1 before its first render.
    int playing(int note) const { return state(note).playing; }

    // Every note's kick is now out of date.
    void moved();
    std::uint32_t generation() const { return generation_; }

    // Out of date and not being rendered.
    bool needsRender(int note) const;
    // The note nearest `nearNote` that needs a render, or -1 if none does.
    int nextToRender(int nearNote) const;
    void startRender(int note) { state(note).rendering = true; }

    // A render of `note` for `generation` into `buffer` finished; `ok` is
    // false when it failed, and the note keeps the kick it had. Returns the
    // buffer the note no longer plays, or -1.
    int rendered(int note, int buffer, std::uint32_t generation, bool ok);
    // The render of `note` was not asked for or not started; it is taken again later.
    void abandoned(int note) { state(note).rendering = false; }

private:
    struct NoteState {
        int playing = -1;
        std::uint32_t generation = 0; // of the positions `playing` holds; 0: none
        bool rendering = false;
    };
    NoteState &state(int note) { return notes_[static_cast<std::size_t>(note - kFirstTrackedNote)]; }
    const NoteState &state(int note) const { return notes_[static_cast<std::size_t>(note - kFirstTrackedNote)]; }

    std::array<NoteState, kTrackedNoteCount> notes_{};
    std::uint32_t generation_ = 1;
};

} // namespace quor::plugin
