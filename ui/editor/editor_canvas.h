#pragma once

#include <QPoint>
#include <QWidget>

#include <optional>

namespace quor {
struct EngineState;
}

// The editor's own drawing surface, under all its controls. Paints the
// waveform and the envelope graph from the current sound and pitch tables,
// so both survive being covered, and turns a drag that starts on the
// waveform into waveformDragged().
class EditorCanvas : public QWidget {
    Q_OBJECT

public:
    explicit EditorCanvas(const quor::EngineState &engine, QWidget *parent = nullptr);

    // Call after the pitch tables changed.
    void updateEnvelopeGraph();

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
    const quor::EngineState &engine_;
    std::optional<QPoint> wavePressedAt_; // while a press on the waveform may become a drag
};
