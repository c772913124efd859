#pragma once

#include <QObject>

class QMouseEvent;
class QSlider;
class QWheelEvent;

// Fine moves of a slider with Shift held, for a range too wide for its length:
// - a drag moves it one single step (one arrow key press) per pixel the
//   pointer travels along it, from wherever the thumb is, however the drag
//   began: Shift at the press starts it anywhere on the slider without a
//   jump, Shift pressed during an ordinary drag turns it fine from there on
//   until the release;
// - a wheel notch moves it one single step.
// Without Shift the slider behaves as it always does. A fine drag holds the
// slider down from its press to its release, as an ordinary drag does, so it
// ends as one move.
class FineSliderMoves : public QObject {
    Q_OBJECT

public:
    explicit FineSliderMoves(QSlider &slider);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool onPress(const QMouseEvent &press);
    bool onMove(const QMouseEvent &move);
    bool onRelease();
    bool onWheel(const QWheelEvent &wheel);
    // Pixels from the slider's origin towards its maximum.
    int towardsMaximum(const QMouseEvent &event) const;
    void startFineDrag(const QMouseEvent &event);

    QSlider &slider_;
    bool fineDrag_ = false;
    bool ownPress_ = false; // the fine drag began at a press the slider never saw
    int anchorPixel_ = 0;
    int anchorValue_ = 0;
    int wheelEighths_ = 0; // what a smooth wheel turned short of a notch
};
