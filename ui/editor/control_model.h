#pragma once

#include "controls.h"

#include <QObject>

// The positions of the editor's controls: the one truth the widgets, the
// number fields and the graph follow. Controls move only through the
// couplings of quor::setControl, and every control that really changed is
// announced, once, after the whole move is done.
class ControlModel : public QObject {
    Q_OBJECT

public:
    explicit ControlModel(QObject *parent = nullptr) : QObject(parent) {}

    const quor::ControlPositions &positions() const { return positions_; }
    int position(quor::ControlId id) const { return positions_[id]; }

    // Moves one control as the user does: clamped, couplings included.
    // A move that really changes something is framed by moveStarting and
    // moveDone, so the undo history can tell the user's moves apart.
    void setControl(quor::ControlId id, int value);

    // Puts every control where `positions` has it, clamped to its range (a
    // loaded preset, an undo); no couplings apply.
    void setPositions(const quor::ControlPositions &positions);

signals:
    // In table order, after all positions of the move are in place.
    void controlChanged(quor::ControlId id, int position);
    // Around one setControl that moves something: before any position
    // changes, and after its last controlChanged.
    void moveStarting(quor::ControlId id);
    void moveDone(quor::ControlId id);
    // Once per move that changed anything (a control with its couplings, a
    // preset, an undo), after its controlChanged signals, so what follows
    // the whole set of positions runs once, not once per control.
    void positionsChanged(const quor::ControlPositions &before);

private:
    quor::ControlPositions positions_;
};
