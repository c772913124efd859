#pragma once

#include "controls.h"
#include "preset_shown.h"

#include <QObject>
#include <QString>

#include <cstddef>
#include <deque>

class ControlModel;

// Undo and redo of the editor's controls, by settled states: a step runs from
// the positions after the previous step to the positions when the next one
// is settled, whatever happened between (a drag, a preset load, couplings).
// Whole positions are stored, so undo and redo restore them exactly.
//
// A move of the model that is not followed by settle() makes no step by
// itself: a preset previewed and then given up leaves nothing behind.
//
// The preset the controls came from travels with them (followPreset): a
// step back to the settings before a preset load brings back the name they
// went by, and what a save would offer.
class UndoHistory : public QObject {
    Q_OBJECT

public:
    // The oldest steps are forgotten beyond this many.
    static constexpr std::size_t kMaxSteps = 1000;

    explicit UndoHistory(ControlModel &model, QObject *parent = nullptr);

    // The positions after the last completed step (or undo, or redo).
    const quor::ControlPositions &settledPositions() const { return settled_.positions; }

    // From now on each step also records `preset` (which must outlive the
    // history), and undo and redo write it back.
    void followPreset(PresetShown &preset);

    // Completes one step from the settled state to the model's positions
    // and the followed preset, named `label` ("Start Freq", "Load Preset");
    // nothing when they are equal. A new step forgets what could be redone.
    void settle(const QString &label);

    // Someone else (a plugin's host) moved control `id` in the model: every
    // state remembered takes its new position, so undo and redo take back
    // and bring again the user's own moves of the other controls, never the
    // other's; a step that moved nothing else is dropped. Makes no step.
    void takeOutsideMove(quor::ControlId id);

    // The settled positions were saved under a new name: they go by it now,
    // also when a step undone or redone comes back to them. Makes no step.
    void renameSettled();

    bool canUndo() const { return !undoSteps_.empty(); }
    bool canRedo() const { return !redoSteps_.empty(); }
    // The name of the step undo or redo would take back or bring again.
    QString undoLabel() const;
    QString redoLabel() const;

    // Move the model (and the followed preset) to the state before / after
    // that step, without couplings; they record nothing.
    void undo();
    void redo();

signals:
    // A step was completed, undone or redone.
    void changed();

private:
    struct State {
        quor::ControlPositions positions;
        PresetShown preset;

        friend bool operator==(const State &, const State &) = default;
    };
    struct Step {
        QString label;
        State before;
        State after;
    };
    State current() const;
    // Moves the newest step of `from` onto `to`, and the model to its `state`.
    void carry(std::deque<Step> &from, std::deque<Step> &to, State Step::*state);

    ControlModel &model_;
    PresetShown unfollowed_;
    PresetShown *preset_ = &unfollowed_;
    State settled_;
    std::deque<Step> undoSteps_; // newest at the back
    std::deque<Step> redoSteps_; // next to redo at the back
};
