#pragma once

#include <QString>

namespace quor {
struct SettledPitch;
}

// Cents with their sign, a typographic minus below zero and a plus above:
// "−12", "0", "+700".
QString signedCentsText(int cents);

// The settled pitch as the window's readout shows it: the nearest note, the
// whole cents off it and the frequency to a tenth of a hertz, as in
// "G1 −12 ct · 48.6 Hz".
QString settledPitchText(const quor::SettledPitch &pitch);
