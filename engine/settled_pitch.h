#pragma once

#include "controls.h"

// Where the kick's pitch comes to rest, from the pitch curve alone (no
// render): oscillator 1's frequency once the curve holds, or where the fade
// begins if it is still moving then. With REVEARSE the curve runs backwards
// and comes to rest at its start pitch.
namespace quor {

struct SettledPitch {
    double hz;
    int midiNote; // the nearest note; may lie outside 0..127
    double cents; // off that note, -50..+50
};

SettledPitch settledPitch(const ControlPositions &positions);

// The Tune, in cents rounded to the nearest, that makes the kick settle on
// `midiNote`, whatever Tune `positions` holds. It may lie outside Tune's
// range; the caller decides what to do then.
int tuneCentsForNote(const ControlPositions &positions, int midiNote);

} // namespace quor
