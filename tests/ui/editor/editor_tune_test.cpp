// Tuning in the window: the settled-pitch readout, the Tune control and its
// cents, and Edit ▸ Tune to Nearest Note / Tune to Note… with their undo.
#include "edit_window_fixture.h"

#include "canvas_drawings.h"
#include "musical_notes.h"
#include "pitch_text.h"
#include "preset_record.h"
#include "settled_pitch.h"

#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QSignalSpy>

#include <cmath>

namespace {

using quor::ControlId;

// Helpers that read the settled-pitch label and Tune's number field, and that compute what the
// label should say from the current positions.
class EditorTuneTest : public EditWindowTest {
protected:
    QString readout() const { return child<QLabel>("SettledPitchReadout")->text(); }
    QString tuneField() const { return control<QLineEdit>("TuneEdit")->text(); }
    quor::SettledPitch settled() const { return quor::settledPitch(positions()); }
    // The expected text is made by the same text function from settledPitch of the current
    // positions, so a label left stale after a move differs from it.
    QString expectedReadout() const { return settledPitchText(settled()); }

    // Answers the next Tune to Note dialog with `note`.
    void pickNoteInTheDialog(const QString &note)
    {
        // The chooser runs as a modal dialog, so trigger() only returns once it closes. The answer
        // is queued on a zero timer, so it runs inside the dialog's event loop, where the dialog
        // is the active modal widget.
        QTimer::singleShot(0, [note] {
            auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(dialog->comboBoxItems().contains(note));
            dialog->setTextValue(note);
            dialog->accept();
        });
        action("TuneToNote1")->trigger();
    }

    // Cents between two frequencies: 1200 × log2 of their ratio. 56 Hz against 55 Hz gives about
    // +31.
    static double centsOff(double hz, double targetHz) { return 1200 * std::log2(hz / targetHz); }
};

TEST_F(EditorTuneTest, ReadoutNamesNoteCentsAndHertzWithTypographicSigns)
{
    // Negative cents take the typographic minus U+2212, zero has no sign, and positive values take
    // a plus.
    EXPECT_EQ(signedCentsText(-12), QStringLiteral("\u221212"));
    EXPECT_EQ(signedCentsText(0), QStringLiteral("0"));
    EXPECT_EQ(signedCentsText(700), QStringLiteral("+700"));
    // −12.4 cents rounds to −12, 48.62 Hz shows as 48.6, and MIDI note 31 is named G1.
    EXPECT_EQ(settledPitchText({48.62, 31, -12.4}), QStringLiteral("G1 \u221212 ct \u00b7 48.6 Hz"));
    // ±0.4 cents both round to an unsigned 0, and MIDI 30 is F#1.
    EXPECT_EQ(settledPitchText({46.249, 30, 0.4}), QStringLiteral("F#1 0 ct \u00b7 46.2 Hz"));
    EXPECT_EQ(settledPitchText({46.249, 30, -0.4}), QStringLiteral("F#1 0 ct \u00b7 46.2 Hz"));
    EXPECT_EQ(readout(), expectedReadout());
    EXPECT_EQ(tuneField(), QStringLiteral("0 ct"));
}

// Every kind of move the readout must follow: a slider of the curve, Tune,
// REVEARSE (which moves the settling point without reshaping the curve), a
// preset load and an undo.
TEST_F(EditorTuneTest, ReadoutFollowsSlidersPresetLoadsAndUndo)
{
    QStringList seen{readout()};
    const auto expectFollowed = [&](const char *what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(readout(), expectedReadout());
        EXPECT_FALSE(seen.contains(readout())) << readout().toStdString();
        seen << readout();
    };
    slider(ControlId::endFall)->setValue(40);
    expectFollowed("End Freq");
    slider(ControlId::tune)->setValue(-350);
    expectFollowed("Tune");
    EXPECT_EQ(tuneField(), QStringLiteral("\u2212350 ct"));
    box(ControlId::reverse)->click();
    expectFollowed("REVEARSE");

    quor::ControlPositions stored;
    stored.startPitch = 3000;
    stored.endSegmentEnd = 400;
    stored.tune = 700;
    // A preset with Tune at 700 is written and loaded, so the readout must follow a load as well
    // as the sliders.
    const std::filesystem::path file = path(QStringLiteral("tuned.bdf")).toStdString();
    quor::writePresetFile(file, quor::presetRecordOf(stored));
    ASSERT_TRUE(window->loadPreset(file));
    ASSERT_EQ(positions().tune, 700);
    expectFollowed("preset load");
    EXPECT_EQ(tuneField(), QStringLiteral("+700 ct"));

    // Undoing the load returns Tune to −350 and REVEARSE still ticked.
    action("Undo1")->trigger();
    ASSERT_EQ(positions().tune, -350);
    EXPECT_EQ(readout(), expectedReadout());
    // seen holds, in order, the start, End Freq, Tune, REVEARSE and load readouts, so seen[3] is
    // the readout just before the load.
    EXPECT_EQ(readout(), seen[3]);
    EXPECT_EQ(tuneField(), QStringLiteral("\u2212350 ct"));
}

TEST_F(EditorTuneTest, TuneToNearestNoteSettlesOnItPlaysAndIsOneUndoStep)
{
    slider(ControlId::startPitch)->setValue(2200);
    // An uneven 1337 cents leaves the kick off its note, so tuning to the nearest note must change
    // Tune.
    slider(ControlId::tune)->setValue(1337);
    const quor::ControlPositions before = positions();
    const int noteBefore = settled().midiNote;
    const long playsBefore = player->count("play");

    press(Qt::CTRL | Qt::Key_T);

    EXPECT_NE(positions().tune, before.tune);
    EXPECT_EQ(settled().midiNote, noteBefore);
    EXPECT_LE(std::abs(settled().cents), 0.5);
    // The spaces around "0 ct" keep a readout such as "10 ct" from matching.
    EXPECT_TRUE(readout().contains(QStringLiteral(" 0 ct "))) << readout().toStdString();
    EXPECT_EQ(player->count("play"), playsBefore + 1);
    EXPECT_EQ(action("Undo1")->text(), "Undo Tune to Nearest Note");

    action("Undo1")->trigger();
    EXPECT_EQ(positions(), before);
    EXPECT_EQ(slider(ControlId::tune)->value(), before.tune);
    EXPECT_EQ(readout(), expectedReadout());
}

// Beyond Tune's reach the nearest note gives way to its neighbour on the
// near side.
TEST_F(EditorTuneTest, TuneToNearestNoteStaysWithinTuneAtTheEndOfItsRange)
{
    // At −4800, the note the kick is nearest lies below Tune's reach, so the nearest note in reach
    // is the one above it.
    slider(ControlId::tune)->setValue(-4800);
    ASSERT_LT(quor::tuneCentsForNote(positions(), settled().midiNote), -4800)
        << "the start-up kick sits 40 cents above its note";
    action("TuneToNearestNote1")->trigger();
    EXPECT_GE(positions().tune, -4800);
    // The result stays within Tune's range, inside the first 100 cents above −4800.
    EXPECT_LT(positions().tune, -4800 + 100);
    EXPECT_LE(std::abs(settled().cents), 0.5);
}

TEST_F(EditorTuneTest, TuneToNoteA1SettlesAt55Hertz)
{
    EXPECT_EQ(action("TuneToNote1")->text(), QStringLiteral("Tune to Note\u2026"));
    const long playsBefore = player->count("play");
    pickNoteInTheDialog(QStringLiteral("A1"));
    EXPECT_EQ(settled().midiNote, 33);
    // MIDI 33 is A1, and its settled frequency must lie within 2 cents of 55 Hz.
    EXPECT_LE(std::abs(centsOff(settled().hz, 55.0)), 2.0) << settled().hz;
    EXPECT_TRUE(readout().startsWith(QStringLiteral("A1 0 ct \u00b7 55.0 Hz"))) << readout().toStdString();
    EXPECT_EQ(player->count("play"), playsBefore + 1);
    EXPECT_EQ(action("Undo1")->text(), "Undo Tune to Note");
    action("Undo1")->trigger();
    // The undo takes Tune back to 0, where it stood before the dialog.
    EXPECT_EQ(positions().tune, 0);
}

TEST_F(EditorTuneTest, TheDialogOffersC1ToB3)
{
    QStringList offered;
    QTimer::singleShot(0, [&offered] {
        auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        offered = dialog->comboBoxItems();
        dialog->reject();
    });
    action("TuneToNote1")->trigger();
    // Three octaves of 12 from C1 to B3; index 6 is F#1.
    ASSERT_EQ(offered.size(), 36);
    EXPECT_EQ(offered.front(), "C1");
    EXPECT_EQ(offered[6], "F#1");
    EXPECT_EQ(offered.back(), "B3");
    // The dialog was rejected, so Tune is unchanged and no undo step was added.
    EXPECT_EQ(positions().tune, 0) << "Cancel tunes nothing";
    EXPECT_FALSE(action("Undo1")->isEnabled());
}

// A kick that holds its start pitch near 950 Hz is more than four octaves
// above C1.
TEST_F(EditorTuneTest, ANoteOutOfReachSaysWhyAndChangesNothing)
{
    // With every segment end and the start pitch at 0, the kick holds a high start pitch.
    quor::ControlPositions high;
    high.startPitch = 0;
    high.startSegmentEnd = 0;
    high.middleSegmentEnd = 0;
    high.endSegmentEnd = 0;
    window->controls().setPositions(high);
    // settle makes the setup its own step, so after the refusal the undo text can show that no new
    // step was added.
    window->undoHistory().settle(QStringLiteral("setup"));
    // Note 24 is the chooser's first entry, C1, the name the message must contain.
    const int needed = quor::tuneCentsForNote(positions(), 24);
    ASSERT_LT(needed, -4800) << settled().hz;
    const quor::ControlPositions before = positions();
    const long playsBefore = player->count("play");

    EXPECT_FALSE(window->tuneToNote(24));

    auto *message = window->findChild<QMessageBox *>(QStringLiteral("TuneOutOfReach"));
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isVisible());
    EXPECT_TRUE(message->text().contains(QStringLiteral("C1"))) << message->text().toStdString();
    // The message names the cents that would be needed and the −4800 limit they pass.
    EXPECT_TRUE(message->text().contains(signedCentsText(needed))) << message->text().toStdString();
    EXPECT_TRUE(message->text().contains(QStringLiteral("\u22124800"))) << message->text().toStdString();
    EXPECT_EQ(positions(), before);
    EXPECT_EQ(player->count("play"), playsBefore);
    EXPECT_EQ(action("Undo1")->text(), "Undo setup");
    // Accepting closes the message box left open by the refusal.
    message->accept();
}

TEST_F(EditorTuneTest, TheTuneKeysWorkWhileASliderHasTheFocus)
{
    QSlider *focused = slider(ControlId::middleFall);
    focused->setFocus();
    EXPECT_EQ(action("TuneToNearestNote1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    QSignalSpy nearest(action("TuneToNearestNote1"), &QAction::triggered);
    QTest::keySequence(focused, Qt::CTRL | Qt::Key_T);
    EXPECT_EQ(nearest.count(), 1);
    // The focused slider stays at 46: Ctrl+T reached the action and did not move the slider.
    EXPECT_EQ(focused->value(), 46);

    // Rejects whatever modal dialog Tune to Note opens, so the key sequence below returns.
    QTimer::singleShot(0, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    QSignalSpy chooser(action("TuneToNote1"), &QAction::triggered);
    QTest::keySequence(focused, Qt::CTRL | Qt::SHIFT | Qt::Key_T);
    EXPECT_EQ(chooser.count(), 1);
}

// Far up, the tuned curve leaves the graph's box at the top: the box keeps
// it, and the window around it stays as it was.
TEST_F(EditorTuneTest, AFarTunedCurveStaysInsideTheGraphsBox)
{
    // Painted in one go with the box, as a repaint of the whole window does.
    const QRect box = envelopeGraphArea();
    // withAbove starts at client y 145. above and inside are in the grabbed image's own
    // coordinates, where row 0 is client y 145.
    const QRect withAbove(box.left(), 145, box.width(), box.bottom() + 1 - 145);
    const QRect above(0, 0, box.width(), box.top() - 145);
    const QRect inside(0, box.top() - 145, box.width(), box.height());
    QWidget *client = window->centralWidget();
    const QImage untuned = client->grab(withAbove).toImage();

    slider(ControlId::tune)->setValue(4800);
    const QImage tuned = client->grab(withAbove).toImage();

    // The strip above the box is unchanged while the inside differs, so the curve tuned up to 4800
    // was painted only within the box.
    EXPECT_EQ(tuned.copy(above), untuned.copy(above));
    EXPECT_NE(tuned.copy(inside), untuned.copy(inside));
}

} // namespace
