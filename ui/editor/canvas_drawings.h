#pragma once

#include <QRect>

class QPainter;

namespace quor {
struct PitchTables;
class SampleImage;
} // namespace quor

// The two drawings on the editor's own surface, with whatever pen and brush
// the painter holds. Rectangles are given as (left, top) to (right, bottom)
// with the right and bottom edges outside the box.

// Frame, zero line and trace of the sample image between the two bars at the
// top; `windowWidth` places the frame's right edge and the zero line's end.
void drawWaveform(QPainter &painter, const quor::SampleImage &image, int windowWidth);

// The waveform's frame and all inside it.
QRect waveformArea(int windowWidth);

// Frame and curve of freqtab1 in the envelope section: the first 16,000
// samples spread out, the rest piled on the last column.
void drawEnvelopeGraph(QPainter &painter, const quor::PitchTables &tables);

// Everything drawEnvelopeGraph can touch.
QRect envelopeGraphArea();
