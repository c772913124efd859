/*
 * Moves controls on a copy and announces only real changes: setControl applies quor::setControl's
 * couplings to a copy, drops a move that changes nothing, and frames the rest with moveStarting
 * and moveDone around setPositions, which clamps every control.
 */
#include "control_model.h"

#include "control_couplings.h"

void ControlModel::setControl(quor::ControlId id, int value)
{
    quor::ControlPositions moved = positions_;
    quor::setControl(moved, id, value);
    if (moved == positions_)
        return;
    emit moveStarting(id);
    setPositions(moved);
    emit moveDone(id);
}

void ControlModel::setPositions(const quor::ControlPositions &positions)
{
    // Kept so each change can be found after all positions are written.
    const quor::ControlPositions before = positions_;
    for (const quor::ControlSpec &control : quor::kControls)
        positions_[control.id] = quor::clampToRange(positions[control.id], control.range);
    for (const quor::ControlSpec &control : quor::kControls)
        if (before[control.id] != positions_[control.id])
            emit controlChanged(control.id, positions_[control.id]);
    if (before != positions_)
        emit positionsChanged(before);
}
