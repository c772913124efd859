#pragma once

#include <QRect>

#include <array>

class QPainter;

namespace quor {
class SampleImage;
struct VoiceParameters;
} // namespace quor

// The two drawings on the editor's own surface, with whatever pen and brush
// the painter holds. Rectangles are given as (left, top) to (right, bottom)
// with the right and bottom edges outside the box.

// Frame, zero line and trace of the sample image between the two bars at the
// top; `windowWidth` places the frame's right edge and the zero line's end.
void drawWaveform(QPainter &painter, const quor::SampleImage &image, int windowWidth);

// The waveform's frame and all inside it.
QRect waveformArea(int windowWidth);

// The envelope graph draws one entry of freqtab1 every 1,000: these.
inline constexpr int kEnvelopeGraphPoints = 40;
using EnvelopeGraphEntries = std::array<int, kEnvelopeGraphPoints>;
using EnvelopeGraphValues = std::array<float, kEnvelopeGraphPoints>;
const EnvelopeGraphEntries &envelopeGraphEntries();

// freqtab1 at the graph's entries, as calcfreq stores it, without building
// the tables: what a slider step needs to redraw the graph.
EnvelopeGraphValues envelopeGraphValues(const quor::VoiceParameters &parameters);

// Frame and curve of freqtab1 in the envelope section: the first 16,000
// samples spread out, the rest piled on the last column.
void drawEnvelopeGraph(QPainter &painter, const EnvelopeGraphValues &values);

// Everything drawEnvelopeGraph can touch.
QRect envelopeGraphArea();
