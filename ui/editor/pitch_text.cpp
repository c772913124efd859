#include "pitch_text.h"

#include "field_text.h"
#include "musical_notes.h"
#include "settled_pitch.h"

#include <cmath>

QString signedCentsText(int cents) { return QString::fromStdString(quor::signedCentsText(cents)); }

// Rounded here, not before: a pitch a hair below its note reads "0 ct",
// never "−0 ct".
QString settledPitchText(const quor::SettledPitch &pitch)
{
    const int cents = static_cast<int>(std::lround(pitch.cents));
    return QStringLiteral("%1 %2 ct %3 %4 Hz")
        .arg(QString::fromStdString(quor::noteName(pitch.midiNote)), signedCentsText(cents), QChar(0x00B7),
             QString::number(pitch.hz, 'f', 1));
}
