// The Edit menu of the editor window: undo and redo of the controls, and
// randomize with its amount and whether it keeps the note.
#include "editor_window.h"

#include "control_steps.h"
#include "quor_application.h"
#include "randomizer.h"
#include "settled_pitch.h"
#include "tune_reach.h"
#include "user_settings.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include <algorithm>
#include <random>

namespace {
const QString kRandomizeAmountKey = QStringLiteral("randomize/amount");
const QString kRandomizeKeepsNoteKey = QStringLiteral("randomize/keepsNote");

// What the settings hold, when it is one of the menu's amounts.
int rememberedRandomizeAmount()
{
    const int stored = UserSettings().value(kRandomizeAmountKey).toInt();
    const auto &amounts = EditorWindow::kRandomizeAmounts;
    return std::find(amounts.begin(), amounts.end(), stored) != amounts.end() ? stored
                                                                              : EditorWindow::kDefaultRandomizeAmount;
}
} // namespace

void EditorWindow::addRandomizeAmountMenu(QMenu *edit)
{
    QMenu *amountMenu = edit->addMenu(QStringLiteral("Randomize Amount"));
    amountMenu->menuAction()->setObjectName(QStringLiteral("RandomizeAmount1"));
    auto *amounts = new QActionGroup(this); // exclusive: one amount at a time
    randomizeAmount_ = rememberedRandomizeAmount();
    for (const int percent : kRandomizeAmounts) {
        QAction *amount = amountMenu->addAction(QStringLiteral("%1 %").arg(percent));
        amount->setObjectName(QStringLiteral("RandomizeAmount%1").arg(percent));
        amount->setCheckable(true);
        amount->setChecked(percent == randomizeAmount_);
        amounts->addAction(amount);
        connect(amount, &QAction::triggered, this, [this, percent] { setRandomizeAmount(percent); });
    }
}

void EditorWindow::addRandomizeKeepsNoteItem(QMenu *edit)
{
    QAction *keepsNote = edit->addAction(QStringLiteral("Randomize Keeps the Note"));
    keepsNote->setObjectName(QStringLiteral("RandomizeKeepsNote1"));
    keepsNote->setCheckable(true);
    keepsNote->setChecked(UserSettings().value(kRandomizeKeepsNoteKey).toInt() == 1);
    connect(keepsNote, &QAction::toggled, this,
            [](bool on) { UserSettings().setValue(kRandomizeKeepsNoteKey, on ? 1 : 0); });
    randomizeKeepsNote_ = keepsNote;
}

void EditorWindow::followUndoHistory()
{
    connect(&history_, &UndoHistory::changed, this, &EditorWindow::updateUndoActions);
    connect(controlSteps_, &ControlSteps::pendingChanged, this, &EditorWindow::updateUndoActions);
    updateUndoActions();
}

// The texts say what the keys would do; moves still waiting to be settled
// are the first thing to undo.
void EditorWindow::updateUndoActions()
{
    const QString undoLabel = controlSteps_->pending() ? controlSteps_->pendingLabel() : history_.undoLabel();
    undoAction_->setEnabled(!undoLabel.isEmpty());
    undoAction_->setText(undoLabel.isEmpty() ? QStringLiteral("Undo") : QStringLiteral("Undo ") + undoLabel);
    const bool canRedo = history_.canRedo() && !controlSteps_->pending();
    redoAction_->setEnabled(canRedo);
    redoAction_->setText(canRedo ? QStringLiteral("Redo ") + history_.redoLabel() : QStringLiteral("Redo"));
}

void EditorWindow::undo()
{
    controlSteps_->settlePending();
    if (!history_.canUndo())
        return;
    history_.undo();
    showRestoredKick();
}

void EditorWindow::redo()
{
    controlSteps_->settlePending();
    if (!history_.canRedo())
        return;
    history_.redo();
    showRestoredKick();
}

// A fresh seed per press: every press is a new throw.
void EditorWindow::randomize() { randomizeWithSeed(std::random_device{}()); }

// Keeping the note, Tune follows the throw so the kick settles where it did;
// beyond Tune's reach, on the nearest note it reaches (see tune_reach.h).
void EditorWindow::randomizeWithSeed(std::uint32_t seed)
{
    controlSteps_->settlePending();
    std::mt19937 generator(seed);
    quor::ControlPositions thrown = quor::randomize(controls_.positions(), randomizeAmount_, generator);
    if (randomizeKeepsNote_->isChecked())
        thrown.tune = tuneForNearestReachableNote(thrown, quor::settledPitch(controls_.positions()).midiNote);
    controls_.setPositions(thrown);
    history_.settle(QStringLiteral("Randomize"));
    reportingErrors([this] { play(); })();
}

void EditorWindow::setRandomizeAmount(int percent)
{
    randomizeAmount_ = percent;
    UserSettings().setValue(kRandomizeAmountKey, percent);
}
