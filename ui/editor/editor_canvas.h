#pragma once

#include "canvas_drawings.h"

#include <QPoint>
#include <QWidget>

#include <optional>

namespace quor {
struct EngineState;
}

// The editor's own drawing surface, under all its controls. Paints the
// waveform and the envelope graph from the current sound and pitch curve,
// so both survive being covered, and turns a drag that starts on the
// waveform into waveformDragged().
class EditorCanvas : public QWidget {
    Q_OBJECT

public:
    explicit EditorCanvas(const quor::EngineState &engine, QWidget *parent = nullptr);

    // Redraws the envelope graph for the pitch curve of `parameters`.
    void updateEnvelopeGraph(const quor::VoiceParameters &parameters);

    // Whether the controls have moved away from the sound shown (the one
    // the export and the drag give): the waveform is then drawn dimmed, so
    // that nobody takes it for the kick the controls describe.
    void setSoundStale(bool stale);
    bool soundStale() const { return soundStale_; }

signals:
    // The left button went down on the waveform and the mouse has since
    // moved the desktop's drag distance: the sound is being dragged out.
    void waveformDragged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QRect waveformBand() const;

    const quor::EngineState &engine_;
    std::optional<QPoint> wavePressedAt_; // while a press on the waveform may become a drag
    EnvelopeGraphValues envelopeGraph_{};
    bool soundStale_ = false;
};
