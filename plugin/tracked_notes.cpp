#include "tracked_notes.h"

#include "settled_pitch.h"

#include <algorithm>

namespace quor::plugin {

ControlPositions positionsForNote(const ControlPositions &positions, int midiNote)
{
    const ControlRange range = controlSpec(ControlId::tune).range;
    ControlPositions tuned = positions;
    tuned.tune = std::clamp(tuneCentsForNote(positions, midiNote), range.min, range.max);
    return tuned;
}

int TrackedNotes::trackedNote(int midiNote) { return std::clamp(midiNote, kFirstTrackedNote, kLastTrackedNote); }

bool TrackedNotes::needsRender(int note) const
{
    const NoteState &s = state(note);
    return !s.rendering && s.generation != generation_;
}

int TrackedNotes::otherBuffer(int note) const
{
    const int first = 2 * (note - kFirstTrackedNote);
    return state(note).playing == first ? first + 1 : first;
}

bool TrackedNotes::allReady() const
{
    return std::all_of(notes_.begin(), notes_.end(), [this](const NoteState &s) { return s.generation == generation_; });
}

int TrackedNotes::takeNextToRender(int nearNote, const KickVoices &voices, int voiceSourceOffset, int &buffer)
{
    nearNote = trackedNote(nearNote);
    for (int distance = 0; distance < kTrackedNoteCount; ++distance) {
        for (const int note : {nearNote - distance, nearNote + distance}) {
            if (note < kFirstTrackedNote || note > kLastTrackedNote || !needsRender(note))
                continue;
            const int free = otherBuffer(note);
            if (voices.uses(voiceSourceOffset + free))
                continue;
            state(note).rendering = true;
            buffer = free;
            return note;
        }
    }
    return -1;
}

void TrackedNotes::rendered(int note, int buffer, int generation, bool ok)
{
    NoteState &s = state(note);
    s.rendering = false;
    if (ok) {
        s.playing = buffer;
        s.generation = generation;
    } else if (generation == generation_) {
        s.generation = generation; // not retried until the next move
    }
}

} // namespace quor::plugin
