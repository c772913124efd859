#include "editor_canvas.h"

#include "canvas_drawings.h"
#include "sound_path.h"

#include <QPaintEvent>
#include <QPainter>

EditorCanvas::EditorCanvas(const quor::EngineState &engine, QWidget *parent) : QWidget(parent), engine_(engine) {}

void EditorCanvas::updateEnvelopeGraph(const quor::VoiceParameters &parameters)
{
    envelopeGraph_ = envelopeGraphValues(parameters);
    update(envelopeGraphArea());
}

// Draws only what the repaint can show: the level meter between the two
// drawings repaints once a frame while a sound plays.
void EditorCanvas::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    if (event->rect().intersects(waveformArea(width())))
        drawWaveform(painter, engine_.wavebuf, width());
    if (event->rect().intersects(envelopeGraphArea()))
        drawEnvelopeGraph(painter, envelopeGraph_);
}
