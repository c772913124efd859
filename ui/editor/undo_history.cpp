#include "undo_history.h"

#include "control_model.h"

UndoHistory::UndoHistory(ControlModel &model, QObject *parent)
    : QObject(parent), model_(model), settled_(model.positions())
{
}

void UndoHistory::settle(const QString &label)
{
    if (model_.positions() == settled_)
        return;
    undoSteps_.push_back({label, settled_, model_.positions()});
    if (undoSteps_.size() > kMaxSteps)
        undoSteps_.pop_front();
    redoSteps_.clear();
    settled_ = model_.positions();
    emit changed();
}

QString UndoHistory::undoLabel() const { return canUndo() ? undoSteps_.back().label : QString(); }

QString UndoHistory::redoLabel() const { return canRedo() ? redoSteps_.back().label : QString(); }

void UndoHistory::undo()
{
    if (!canUndo())
        return;
    redoSteps_.push_back(undoSteps_.back());
    undoSteps_.pop_back();
    moveTo(redoSteps_.back().before);
}

void UndoHistory::redo()
{
    if (!canRedo())
        return;
    undoSteps_.push_back(redoSteps_.back());
    redoSteps_.pop_back();
    moveTo(undoSteps_.back().after);
}

void UndoHistory::moveTo(const quor::ControlPositions &positions)
{
    settled_ = positions;
    model_.setPositions(positions);
    emit changed();
}
