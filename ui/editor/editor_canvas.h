#pragma once

#include <QWidget>

namespace quor {
struct EngineState;
}

// The editor's own drawing surface, under all its controls. Paints the
// waveform and the envelope graph from the current sound and pitch tables,
// so both survive being covered.
class EditorCanvas : public QWidget {
    Q_OBJECT

public:
    explicit EditorCanvas(const quor::EngineState &engine, QWidget *parent = nullptr);

    // Call after the pitch tables changed.
    void updateEnvelopeGraph();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const quor::EngineState &engine_;
};
