// Tuning in the editor window: the readout of where the kick's pitch
// settles, and the Edit commands that set Tune so it settles on a note.
#include "editor_window.h"

#include "control_steps.h"
#include "musical_notes.h"
#include "pitch_text.h"
#include "quor_application.h"
#include "settled_pitch.h"

#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QStringList>

#include <algorithm>

namespace {

// The notes Tune to Note offers: C1 to B3, the kick's useful range with room
// on either side.
constexpr int kFirstOfferedNote = 24; // C1
constexpr int kLastOfferedNote = 59;  // B3

const quor::ControlRange &tuneRange() { return quor::controlSpec(quor::ControlId::tune).range; }

bool withinTuneRange(int cents) { return cents >= tuneRange().min && cents <= tuneRange().max; }

QString noteText(int midiNote) { return QString::fromStdString(quor::noteName(midiNote)); }

} // namespace

// In the menu bar's free corner, right of the menus, where it covers none of
// the window's own controls.
void EditorWindow::addSettledPitchReadout()
{
    pitchReadout_ = new QLabel(this);
    pitchReadout_->setObjectName(QStringLiteral("SettledPitchReadout"));
    pitchReadout_->setToolTip(QStringLiteral("Where the kick's pitch settles: the nearest note, how far off it, and "
                                             "the frequency"));
    pitchReadout_->setContentsMargins(0, 0, 8, 0);
    menuBar()->setCornerWidget(pitchReadout_, Qt::TopRightCorner);
    showSettledPitch();
}

void EditorWindow::showSettledPitch()
{
    pitchReadout_->setText(settledPitchText(quor::settledPitch(controls_.positions())));
}

// The nearest note Tune can reach: when the nearest lies beyond Tune's range,
// the next one on the near side.
void EditorWindow::tuneToNearestNote()
{
    const int nearest = quor::settledPitch(controls_.positions()).midiNote;
    const int cents = quor::tuneCentsForNote(controls_.positions(), nearest);
    const int reachable = withinTuneRange(cents) ? nearest : nearest + (cents > 0 ? -1 : 1);
    setTune(quor::tuneCentsForNote(controls_.positions(), reachable), QStringLiteral("Tune to Nearest Note"));
}

void EditorWindow::chooseNoteToTuneTo()
{
    QStringList notes;
    for (int note = kFirstOfferedNote; note <= kLastOfferedNote; ++note)
        notes << noteText(note);
    const int nearest = std::clamp(quor::settledPitch(controls_.positions()).midiNote, kFirstOfferedNote, kLastOfferedNote);
    bool chosen = false;
    const QString note = QInputDialog::getItem(this, QStringLiteral("Tune to Note"), QStringLiteral("Settle the kick on:"),
                                               notes, nearest - kFirstOfferedNote, false, &chosen);
    if (chosen)
        tuneToNote(kFirstOfferedNote + static_cast<int>(notes.indexOf(note)));
}

bool EditorWindow::tuneToNote(int midiNote)
{
    const int cents = quor::tuneCentsForNote(controls_.positions(), midiNote);
    if (!withinTuneRange(cents)) {
        auto *message = new QMessageBox(
            QMessageBox::Information, QStringLiteral("Tune to Note"),
            QStringLiteral("This kick cannot settle on %1: that needs a Tune of %2 cents, and Tune reaches from %3 to "
                           "%4 cents.")
                .arg(noteText(midiNote), signedCentsText(cents), signedCentsText(tuneRange().min),
                     signedCentsText(tuneRange().max)),
            QMessageBox::Ok, this);
        message->setObjectName(QStringLiteral("TuneOutOfReach"));
        message->setAttribute(Qt::WA_DeleteOnClose);
        message->open();
        return false;
    }
    setTune(cents, QStringLiteral("Tune to Note"));
    return true;
}

// One undo step named after the command, then the result is heard.
void EditorWindow::setTune(int cents, const QString &stepLabel)
{
    controlSteps_->settlePending();
    quor::ControlPositions tuned = controls_.positions();
    tuned.tune = cents;
    controls_.setPositions(tuned);
    history_.settle(stepLabel);
    reportingErrors([this] { play(); })();
}
