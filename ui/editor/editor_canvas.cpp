#include "editor_canvas.h"

#include "canvas_drawings.h"
#include "sound_path.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

EditorCanvas::EditorCanvas(const quor::EngineState &engine, QWidget *parent) : QWidget(parent), engine_(engine) {}

void EditorCanvas::updateEnvelopeGraph(const quor::VoiceParameters &parameters)
{
    envelopeGraph_ = envelopeGraphValues(parameters);
    update(envelopeGraphArea());
}

void EditorCanvas::setSoundStale(bool stale)
{
    if (stale == soundStale_)
        return;
    soundStale_ = stale;
    update(waveformBand());
}

// The waveform's zero line runs on past its frame to the window's edge.
QRect EditorCanvas::waveformBand() const { return {0, 0, width(), waveformArea(width()).bottom() + 1}; }

// Draws only what the repaint can show: the level meter between the two
// drawings repaints once a frame while a sound plays.
void EditorCanvas::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setBrush(Qt::white);
    if (event->rect().intersects(waveformBand())) {
        painter.setPen(QPen(soundStale_ ? Qt::gray : Qt::black, 1));
        drawWaveform(painter, engine_.wavebuf, width());
    }
    painter.setPen(QPen(Qt::black, 1));
    if (event->rect().intersects(envelopeGraphArea()))
        drawEnvelopeGraph(painter, envelopeGraph_);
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
