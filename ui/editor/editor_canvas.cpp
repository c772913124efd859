#include "editor_canvas.h"

#include "canvas_drawings.h"
#include "sound_path.h"

#include <QPainter>

EditorCanvas::EditorCanvas(const quor::EngineState &engine, QWidget *parent) : QWidget(parent), engine_(engine) {}

void EditorCanvas::updateEnvelopeGraph(const quor::VoiceParameters &parameters)
{
    envelopeGraph_ = envelopeGraphValues(parameters);
    update(envelopeGraphArea());
}

void EditorCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    drawWaveform(painter, engine_.wavebuf, width());
    drawEnvelopeGraph(painter, envelopeGraph_);
}
