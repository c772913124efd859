#pragma once

#include "controls.h"

#include <string>

// The user's hand on the embedded editor, through xdotool: on the Start
// Freq Position slider, a horizontal slider at (360, 320), 89 × 17, in the
// controls' area, which lies below the menu bar at the window's bottom 449
// pixels. Its handle lies at the left end at position 0.
inline constexpr quor::ControlId kHandled = quor::ControlId::startSegmentEnd;
inline constexpr int kHandledParameter = static_cast<int>(kHandled);

// Clicks the Play button, at (200, 159), 97 × 20, in the controls' area.
bool clickPlay(unsigned long editor, int editorHeight);
// Presses the handle at the slider's left end and drags it to the right.
bool dragFromTheLeftEnd(unsigned long editor, int editorHeight);
// Clicks the slider's left end (the handle, once the host put it at 0),
// then steps it one position to the right with the keyboard.
bool clickTheLeftEndAndStepRight(unsigned long editor, int editorHeight);
