/*
 * Draws two stacked button halves with arrows and turns left-button presses into upClick or
 * downClick. A press records its half in pressed_ and starts the repeat timer. Moves update
 * inside_, so the sunken look and the repeats follow the pointer. A release stops the timer and
 * clicks only over the same half.
 */
#include "spin_button.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <qdrawutil.h>

#include <algorithm>

namespace {
constexpr int kFirstRepeatMs = 400;
constexpr int kRepeatMs = 100;
constexpr int kMaxArrowWidth = 9;
} // namespace

SpinButton::SpinButton(QWidget *parent) : QWidget(parent), repeatTimer_(new QTimer(this))
{
    setFocusPolicy(Qt::NoFocus);
    connect(repeatTimer_, &QTimer::timeout, this, &SpinButton::repeatClick);
}

SpinButton::Half SpinButton::halfAt(QPoint pos) const
{
    if (!rect().contains(pos))
        return Half::None;
    // Uses the same split as halfRect: with a height of 21, the upper half is rows 0 to 9 and the
    // lower half gets the extra row, rows 10 to 20.
    return pos.y() < height() / 2 ? Half::Up : Half::Down;
}

QRect SpinButton::halfRect(Half half) const
{
    const int upperHeight = height() / 2;
    return half == Half::Up ? QRect(0, 0, width(), upperHeight)
                            : QRect(0, upperHeight, width(), height() - upperHeight);
}

void SpinButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintHalf(painter, Half::Up);
    paintHalf(painter, Half::Down);
}

void SpinButton::paintHalf(QPainter &painter, Half half) const
{
    const QRect area = halfRect(half);
    const bool sunken = pressed_ == half && inside_;
    const QBrush face = palette().button();
    qDrawWinButton(&painter, area, palette(), sunken, &face);

    // An arrow as large as fits, at most 9 pixels wide, pointing away from
    // the other half; it shifts with the face when pressed.
    int arrowHeight = std::min((std::min(kMaxArrowWidth, area.width() - 4) + 1) / 2, area.height() - 4);
    // Keeps one row even in a half too small for the 4-pixel margin.
    arrowHeight = std::max(arrowHeight, 1);
    // For a 15x10 half, min(9, 11) gives 9, and (9+1)/2 gives 5 rows, within the 10-4 limit; the
    // arrow is then 9 wide, and each row is 2 pixels wider than the row before.
    const int arrowWidth = 2 * arrowHeight - 1;
    const QPoint shift = sunken ? QPoint(1, 1) : QPoint(0, 0);
    const int left = area.left() + (area.width() - arrowWidth) / 2 + shift.x();
    const int top = area.top() + (area.height() - arrowHeight) / 2 + shift.y();
    painter.setPen(palette().color(isEnabled() ? QPalette::ButtonText : QPalette::Dark));
    for (int row = 0; row < arrowHeight; ++row) {
        // An up arrow starts its one-pixel tip at the top, and a down arrow starts it at the
        // bottom.
        const int y = half == Half::Up ? top + row : top + arrowHeight - 1 - row;
        painter.drawLine(left + arrowHeight - 1 - row, y, left + arrowHeight - 1 + row, y);
    }
}

void SpinButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pressed_ = halfAt(event->position().toPoint());
    inside_ = pressed_ != Half::None;
    if (inside_)
        repeatTimer_->start(kFirstRepeatMs);
    update();
}

void SpinButton::mouseMoveEvent(QMouseEvent *event)
{
    if (pressed_ == Half::None)
        return;
    const bool inside = halfAt(event->position().toPoint()) == pressed_;
    if (inside != inside_) {
        inside_ = inside;
        update();
    }
}

void SpinButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || pressed_ == Half::None)
        return;
    const Half released = pressed_;
    const bool inside = halfAt(event->position().toPoint()) == released;
    // The state is cleared before click emits, so a handler sees the button at rest.
    pressed_ = Half::None;
    inside_ = false;
    repeatTimer_->stop();
    update();
    if (inside)
        click(released);
}

void SpinButton::repeatClick()
{
    // The first timeout comes 400 ms after the press; changing the interval makes each later one
    // come every 100 ms.
    repeatTimer_->setInterval(kRepeatMs);
    // The timer keeps running while the pointer is outside, so clicks resume when it comes back
    // over the half.
    if (inside_)
        click(pressed_);
}

void SpinButton::click(Half half)
{
    if (half == Half::Up)
        emit upClick();
    else
        emit downClick();
}
