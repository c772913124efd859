/*
 * Keeps two stacks of steps, each a label with the whole state before and after, plus a settled
 * state that marks where the next step begins. settle() pushes a step when the model's positions
 * or the followed preset differ from the settled state. undo() and redo() move one step between
 * the stacks through carry() and write its state back. takeOutsideMove() and renameSettled()
 * rewrite stored states in place and make no step.
 */
#include "undo_history.h"

#include "control_model.h"

UndoHistory::UndoHistory(ControlModel &model, QObject *parent)
    : QObject(parent), model_(model), settled_{model.positions(), {}}
{
}

void UndoHistory::followPreset(PresetShown &preset)
{
    preset_ = &preset;
    // The followed preset joins the settled state at once, so its current value is not taken for a
    // change at the next settle().
    settled_.preset = preset;
}

UndoHistory::State UndoHistory::current() const { return {model_.positions(), *preset_}; }

void UndoHistory::settle(const QString &label)
{
    const State now = current();
    if (now == settled_)
        return;
    undoSteps_.push_back({label, settled_, now});
    // Trimming from the front drops the oldest step once the count passes kMaxSteps.
    if (undoSteps_.size() > kMaxSteps)
        undoSteps_.pop_front();
    redoSteps_.clear();
    settled_ = now;
    emit changed();
}

void UndoHistory::takeOutsideMove(quor::ControlId id)
{
    const int position = model_.position(id);
    settled_.positions[id] = position;
    bool emptied = false;
    for (std::deque<Step> *steps : {&undoSteps_, &redoSteps_}) {
        for (Step &step : *steps)
            step.before.positions[id] = step.after.positions[id] = position;
        // A step that moved nothing else is gone with it.
        emptied |= std::erase_if(*steps, [](const Step &step) { return step.before == step.after; }) > 0;
    }
    if (emptied)
        emit changed();
}

void UndoHistory::renameSettled()
{
    settled_.preset = *preset_;
    // Only the newest undo step ends at the settled state and only the next redo step starts
    // there, so only they take the new name.
    if (canUndo())
        undoSteps_.back().after.preset = *preset_;
    if (canRedo())
        redoSteps_.back().before.preset = *preset_;
}

QString UndoHistory::undoLabel() const { return canUndo() ? undoSteps_.back().label : QString(); }

QString UndoHistory::redoLabel() const { return canRedo() ? redoSteps_.back().label : QString(); }

void UndoHistory::undo() { carry(undoSteps_, redoSteps_, &Step::before); }

void UndoHistory::redo() { carry(redoSteps_, undoSteps_, &Step::after); }

void UndoHistory::carry(std::deque<Step> &from, std::deque<Step> &to, State Step::*state)
{
    if (from.empty())
        return;
    to.push_back(from.back());
    from.pop_back();
    settled_ = to.back().*state;
    *preset_ = settled_.preset;
    model_.setPositions(settled_.positions);
    emit changed();
}
