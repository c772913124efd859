#pragma once

#include "controls.h"
#include "kick_voices.h"

#include <array>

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

// Which of its two buffers each tracked note plays, and which notes need a
// render since the last control move. A note plays one buffer while the
// other is rendered, so a voice never hears its samples change. Buffers are
// numbered 0 .. kBufferCount-1, note by note. Runs on the audio thread and
// never allocates.
class TrackedNotes {
public:
    static constexpr int kBufferCount = 2 * kTrackedNoteCount;

    // The tracked note a MIDI note plays.
    static int trackedNote(int midiNote);

    // The buffer `note` plays, or -1 before its first render.
    int playing(int note) const { return state(note).playing; }

    // Every note's kick is now out of date.
    void moved() { ++generation_; }
    int generation() const { return generation_; }
    bool allReady() const;

    // The out-of-date note nearest `nearNote` that is not being rendered and
    // whose other buffer no voice plays (`voiceSourceOffset` + buffer is the
    // voices' source number), or -1 if there is none. Marks it as being
    // rendered; returns the buffer to fill in `buffer`.
    int takeNextToRender(int nearNote, const KickVoices &voices, int voiceSourceOffset, int &buffer);

    // A render of `note` for `generation` into `buffer` finished; `ok` is
    // false when it failed, and the note keeps the kick it had.
    void rendered(int note, int buffer, int generation, bool ok);
    // The render taken for `note` could not be asked for; it is taken again later.
    void abandoned(int note) { state(note).rendering = false; }

private:
    struct NoteState {
        int playing = -1;
        int generation = -1; // of the positions `playing` holds
        bool rendering = false;
    };
    NoteState &state(int note) { return notes_[static_cast<std::size_t>(note - kFirstTrackedNote)]; }
    const NoteState &state(int note) const { return notes_[static_cast<std::size_t>(note - kFirstTrackedNote)]; }
    bool needsRender(int note) const;
    int otherBuffer(int note) const;

    std::array<NoteState, kTrackedNoteCount> notes_{};
    int generation_ = 0;
};

} // namespace quor::plugin
