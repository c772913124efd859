#include "up_down.h"

// Keeps a clamped position that the inherited arrows step by one, and emits clicked only when the
// position changes.
UpDown::UpDown(quor::ControlRange range, int position, QWidget *parent)
    : SpinButton(parent), range_(range), position_(quor::clampToRange(position, range))
{
    connect(this, &SpinButton::upClick, this, [this] { step(+1); });
    connect(this, &SpinButton::downClick, this, [this] { step(-1); });
}

void UpDown::setPosition(int position) { position_ = quor::clampToRange(position, range_); }

void UpDown::step(int delta)
{
    // Widened to long long so that stepping past the int limits cannot overflow before clamping.
    const int next = quor::clampToRange(static_cast<long long>(position_) + delta, range_);
    if (next == position_)
        return;
    position_ = next;
    emit clicked();
}
