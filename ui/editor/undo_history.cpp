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

void UndoHistory::undo() { carry(undoSteps_, redoSteps_, &Step::before); }

void UndoHistory::redo() { carry(redoSteps_, undoSteps_, &Step::after); }

void UndoHistory::carry(std::deque<Step> &from, std::deque<Step> &to, quor::ControlPositions Step::*state)
{
    if (from.empty())
        return;
    to.push_back(from.back());
    from.pop_back();
    settled_ = to.back().*state;
    model_.setPositions(settled_);
    emit changed();
}
