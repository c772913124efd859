#pragma once

#include <QImage>

// The 454 x 340 picture of the about window, drawn from a kick the engine
// renders with the start-up settings: its waveform and its pitch curve
// under the program's name.
QImage aboutPicture();
