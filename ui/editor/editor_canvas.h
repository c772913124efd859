#pragma once

#include "canvas_drawings.h"

#include <QWidget>

namespace quor {
struct EngineState;
}

// The editor's own drawing surface, under all its controls. Paints the
// waveform and the envelope graph from the current sound and pitch curve,
// so both survive being covered.
class EditorCanvas : public QWidget {
    Q_OBJECT

public:
    explicit EditorCanvas(const quor::EngineState &engine, QWidget *parent = nullptr);

    // Redraws the envelope graph for the pitch curve of `parameters`.
    void updateEnvelopeGraph(const quor::VoiceParameters &parameters);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const quor::EngineState &engine_;
    EnvelopeGraphValues envelopeGraph_{};
};
