#pragma once

#include "controls.h"

// Whether Tune's range holds `cents`.
bool tuneReaches(int cents);

// The Tune that makes the kick of `positions` settle on `midiNote`; when that
// note lies beyond Tune's range, the Tune of the nearest note it reaches, so
// the kick still settles on a note, as close to the wished one as it can.
int tuneForNearestReachableNote(const quor::ControlPositions &positions, int midiNote);
