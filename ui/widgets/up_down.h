#pragma once

#include "controls.h"
#include "spin_button.h"

// Up-down arrows holding a position in a range. `clicked` fires only when an
// arrow actually changed the position (never at a limit); setting the
// position from code raises nothing.
class UpDown : public SpinButton {
    Q_OBJECT

public:
    UpDown(quor::ControlRange range, int position, QWidget *parent = nullptr);

    int position() const { return position_; }
    void setPosition(int position);
    quor::ControlRange range() const { return range_; }

signals:
    void clicked();

private:
    void step(int delta);

    quor::ControlRange range_;
    int position_;
};
