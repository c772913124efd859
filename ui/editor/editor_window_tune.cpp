// Tuning in the editor window: the readout of where the kick's pitch
// settles, the Edit commands that set Tune so it settles on a note, and
// Tune's own fine moves and typed values.
#include "editor_window.h"

#include "control_steps.h"
#include "control_widget.h"
#include "editor_canvas.h"
#include "fine_slider_moves.h"
#include "musical_notes.h"
#include "number_fields.h"
#include "pitch_text.h"
#include "quor_application.h"
#include "settled_pitch.h"
#include "tune_entry.h"
#include "tune_reach.h"

#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QSlider>
#include <QStringList>
#include <QToolTip>

#include <algorithm>

namespace {

// The notes Tune to Note offers: C1 to B3, the kick's useful range with room
// on either side.
constexpr int kFirstOfferedNote = 24; // C1
constexpr int kLastOfferedNote = 59;  // B3

const quor::ControlRange &tuneRange() { return quor::controlSpec(quor::ControlId::tune).range; }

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
    setTune(tuneForNearestReachableNote(controls_.positions(), nearest), QStringLiteral("Tune to Nearest Note"));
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
    if (!tuneReaches(cents)) {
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

// Tune's four octaves over a hundred-odd pixels: Shift gives the slider a
// cent a pixel and a cent a wheel notch, and the field below it takes cents
// or a note typed in.
void EditorWindow::makeTuneFine()
{
    new FineSliderMoves(controlWidget<QSlider>(*canvas_, quor::controlSpec(quor::ControlId::tune)));
    QLineEdit *field = ui_.numbers.tune;
    field->setReadOnly(false);
    field->setToolTip(QStringLiteral("Type cents (%1 to %2) or a note such as F1, then Enter")
                          .arg(signedCentsText(tuneRange().min), signedCentsText(tuneRange().max)));
    connect(field, &QLineEdit::returnPressed, this, &EditorWindow::applyTypedTune);
    // Typing that was never applied does not stay behind as if it were.
    connect(field, &QLineEdit::editingFinished, this, [this] {
        if (!ui_.numbers.tune->hasFocus())
            showTuneCents(ui_.numbers.tune, controls_.position(quor::ControlId::tune));
    });
}

// Cents are one step named after Tune, a note one "Tune to Note" step. What
// Tune cannot take changes nothing: the field shows Tune's cents again and
// says what it takes (a note out of reach has the Tune to Note message).
void EditorWindow::applyTypedTune()
{
    QLineEdit *field = ui_.numbers.tune;
    const std::optional<TuneEntry> entry = readTuneEntry(field->text());
    const QString refusal = [&]() -> QString {
        if (!entry)
            return QStringLiteral("Not cents or a note: type cents such as %1, or a note such as F1.")
                .arg(signedCentsText(-201));
        if (entry->kind == TuneEntry::Kind::note) {
            tuneToNote(entry->value);
            return {};
        }
        if (!tuneReaches(entry->value))
            return QStringLiteral("Tune reaches from %1 to %2 cents.")
                .arg(signedCentsText(tuneRange().min), signedCentsText(tuneRange().max));
        const std::string_view label = quor::controlSpec(quor::ControlId::tune).label;
        setTune(entry->value, QString::fromLatin1(label.data(), static_cast<qsizetype>(label.size())));
        return {};
    }();
    showTuneCents(field, controls_.position(quor::ControlId::tune));
    field->selectAll();
    if (!refusal.isEmpty())
        QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), refusal, field);
}
