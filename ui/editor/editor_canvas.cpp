#include "editor_canvas.h"

#include "canvas_drawings.h"
#include "sound_path.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

EditorCanvas::EditorCanvas(const quor::EngineState &engine, QWidget *parent) : QWidget(parent), engine_(engine) {}

void EditorCanvas::updateEnvelopeGraph() { update(envelopeGraphArea()); }

void EditorCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    drawWaveform(painter, engine_.wavebuf, width());
    drawEnvelopeGraph(painter, engine_.tables);
}

void EditorCanvas::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && waveformArea(width()).contains(at))
        wavePressedAt_ = at;
}

// A click that wobbles a pixel or two is not a drag.
void EditorCanvas::mouseMoveEvent(QMouseEvent *event)
{
    if (!wavePressedAt_ || !(event->buttons() & Qt::LeftButton))
        return;
    if ((event->position().toPoint() - *wavePressedAt_).manhattanLength() < QApplication::startDragDistance())
        return;
    wavePressedAt_.reset();
    emit waveformDragged();
}

void EditorCanvas::mouseReleaseEvent(QMouseEvent *) { wavePressedAt_.reset(); }
