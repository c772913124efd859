/*
 * Each tracked note records the buffer it plays, the generation its kick was rendered for, and
 * whether a render is in flight. moved advances the shared generation, so every note whose
 * recorded generation differs needs a render. nextToRender picks a note to render, startRender
 * marks it, and rendered or abandoned clears the mark.
 */
#include "tracked_notes.h"

#include "settled_pitch.h"

#include <algorithm>
#include <utility>

namespace quor::plugin {

ControlPositions positionsForNote(const ControlPositions &positions, int midiNote)
{
    const ControlRange range = controlSpec(ControlId::tune).range;
    ControlPositions tuned = positions;
    tuned.tune = std::clamp(tuneCentsForNote(positions, midiNote), range.min, range.max);
    return tuned;
}

int TrackedNotes::trackedNote(int midiNote) { return std::clamp(midiNote, kFirstTrackedNote, kLastTrackedNote); }

void TrackedNotes::moved()
{
    // 0 stands for "never rendered", so a wrapped count skips it.
    if (++generation_ == 0)
        ++generation_;
}

bool TrackedNotes::needsRender(int note) const
{
    const NoteState &s = state(note);
    return !s.rendering && s.generation != generation_;
}

int TrackedNotes::nextToRender(int nearNote) const
{
    nearNote = trackedNote(nearNote);
    // Searches outward, the lower note before the upper one at each distance: from 30 with 29 and
    // 31 both out of date, 29 is chosen.
    for (int distance = 0; distance < kTrackedNoteCount; ++distance)
        for (const int note : {nearNote - distance, nearNote + distance})
            if (note >= kFirstTrackedNote && note <= kLastTrackedNote && needsRender(note))
                return note;
    return -1;
}

int TrackedNotes::rendered(int note, int buffer, std::uint32_t generation, bool ok)
{
    NoteState &s = state(note);
    s.rendering = false;
    if (ok) {
        s.generation = generation;
        return std::exchange(s.playing, buffer);
    }
    // A failure for an older generation leaves the note out of date, so it is rendered again for
    // the current positions.
    if (generation == generation_)
        s.generation = generation; // not retried until the next move
    return -1;
}

} // namespace quor::plugin
