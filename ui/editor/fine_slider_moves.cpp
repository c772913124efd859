/*
 * Gives a slider Shift-held fine moves through an event filter on it. Press, move and release
 * share a small state: startFineDrag records the thumb's value and the pointer's position along
 * the slider, and each move sets the value from that anchor. ownPress_ marks drags this filter
 * began, which only it may end. Wheel turns build up in wheelEighths_, so a smooth wheel adds up
 * to whole notches.
 */
#include "fine_slider_moves.h"

#include <QMouseEvent>
#include <QSlider>
#include <QWheelEvent>

namespace {

// angleDelta counts eighths of a degree, and a standard notch is 15 degrees: 15 × 8 = 120.
constexpr int kEighthsPerNotch = 120; // a wheel notch, in eighths of a degree

bool shiftHeld(const QInputEvent &event) { return event.modifiers().testFlag(Qt::ShiftModifier); }

} // namespace

// Being the slider's child ties this object's life to the slider, so it can be created with a bare
// new.
FineSliderMoves::FineSliderMoves(QSlider &slider) : QObject(&slider), slider_(slider)
{
    slider.installEventFilter(this);
}

bool FineSliderMoves::eventFilter(QObject *watched, QEvent *event)
{
    // Returning false passes the event on, so a disabled slider keeps its usual behaviour.
    if (watched != &slider_ || !slider_.isEnabled())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return onPress(static_cast<const QMouseEvent &>(*event));
    case QEvent::MouseMove:
        return onMove(static_cast<const QMouseEvent &>(*event));
    case QEvent::MouseButtonRelease:
        return onRelease();
    case QEvent::Wheel:
        return onWheel(static_cast<const QWheelEvent &>(*event));
    default:
        return false;
    }
}

bool FineSliderMoves::onPress(const QMouseEvent &press)
{
    // Taking the press here, instead of passing it to the slider, keeps the thumb from jumping to
    // the pointer.
    if (press.button() != Qt::LeftButton || !shiftHeld(press) || slider_.isSliderDown())
        return false;
    // A consumed press skips the slider's own focus handling, so focus is given here as a click
    // would give it.
    if (slider_.focusPolicy() & Qt::ClickFocus)
        slider_.setFocus(Qt::MouseFocusReason);
    ownPress_ = true;
    startFineDrag(press);
    slider_.setSliderDown(true);
    return true;
}

bool FineSliderMoves::onMove(const QMouseEvent &move)
{
    // A drag the slider began turns fine at the first move with Shift held, anchored there so the
    // thumb does not jump.
    if (!fineDrag_) {
        if (!slider_.isSliderDown() || !shiftHeld(move) || !(move.buttons() & Qt::LeftButton))
            return false;
        startFineDrag(move);
    }
    // With anchorValue_ 0, a single step of 1 and the pointer 30 pixels further towards the
    // maximum, the value becomes 30. setValue keeps it within the slider's range.
    slider_.setValue(anchorValue_ + (towardsMaximum(move) - anchorPixel_) * slider_.singleStep());
    return true;
}

// A drag the slider began itself it also ends itself.
bool FineSliderMoves::onRelease()
{
    if (!fineDrag_)
        return false;
    fineDrag_ = false;
    // For a drag the slider began, the release is passed on so the slider ends its own drag.
    if (!ownPress_)
        return false;
    ownPress_ = false;
    slider_.setSliderDown(false);
    return true;
}

bool FineSliderMoves::onWheel(const QWheelEvent &wheel)
{
    if (!shiftHeld(wheel))
        return false;
    // Some desktops turn a wheel with Shift into a sideways one.
    const QPoint angle = wheel.angleDelta();
    int eighths = angle.y() != 0 ? angle.y() : angle.x();
    // The direction flips when exactly one of the event's and the slider's inversion is set.
    if (wheel.inverted() != slider_.invertedControls())
        eighths = -eighths;
    wheelEighths_ += eighths;
    // Division truncates towards zero. 200 eighths give one notch and keep 80, while −50 give none
    // and are kept, so small turns in either direction add up.
    const int notches = wheelEighths_ / kEighthsPerNotch;
    wheelEighths_ -= notches * kEighthsPerNotch;
    if (notches != 0)
        slider_.setValue(slider_.value() + notches * slider_.singleStep());
    return true;
}

int FineSliderMoves::towardsMaximum(const QMouseEvent &event) const
{
    const QPoint at = event.position().toPoint();
    // A vertical slider has its minimum at the bottom unless its appearance
    // is inverted; a horizontal one at the left.
    if (slider_.orientation() == Qt::Vertical)
        return slider_.invertedAppearance() ? at.y() : -at.y();
    // Negating the coordinate where the maximum lies left makes a larger result always mean nearer
    // the maximum.
    const bool rightToLeft = slider_.isRightToLeft() != slider_.invertedAppearance();
    return rightToLeft ? -at.x() : at.x();
}

void FineSliderMoves::startFineDrag(const QMouseEvent &event)
{
    fineDrag_ = true;
    anchorPixel_ = towardsMaximum(event);
    anchorValue_ = slider_.value();
}
