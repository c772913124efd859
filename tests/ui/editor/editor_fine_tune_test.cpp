// Tune's fine moves in the window: Shift with a drag or the wheel, and cents
// or a note typed into its field; each one undo step.
#include "edit_window_fixture.h"

#include "musical_notes.h"
#include "pitch_text.h"
#include "settled_pitch.h"

#include <QMessageBox>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>
#include <optional>
#include <tuple>

namespace {

using quor::ControlId;

class EditorFineTuneTest : public EditWindowTest {
protected:
    QSlider *tune() const { return slider(ControlId::tune); }
    QLineEdit *tuneField() const { return control<QLineEdit>("TuneEdit"); }
    static QString shownCents(int cents) { return signedCentsText(cents) + QStringLiteral(" ct"); }

    // Mouse events as the desktop sends them to the slider, `y` pixels from
    // its top, in its middle column.
    void mouse(QEvent::Type type, int y, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers) const
    {
        const QPointF at(tune()->width() / 2.0, y);
        QMouseEvent event(type, at, tune()->mapToGlobal(at), button, held, modifiers);
        QApplication::sendEvent(tune(), &event);
    }
    void pressAt(int y, Qt::KeyboardModifiers modifiers) const
    {
        mouse(QEvent::MouseButtonPress, y, Qt::LeftButton, Qt::LeftButton, modifiers);
    }
    void dragTo(int y, Qt::KeyboardModifiers modifiers) const
    {
        mouse(QEvent::MouseMove, y, Qt::NoButton, Qt::LeftButton, modifiers);
    }
    void releaseAt(int y, Qt::KeyboardModifiers modifiers) const
    {
        mouse(QEvent::MouseButtonRelease, y, Qt::LeftButton, Qt::NoButton, modifiers);
    }
    void turnWheel(QPoint eighthsOfADegree, Qt::KeyboardModifiers modifiers) const
    {
        const QPointF at(tune()->width() / 2.0, tune()->height() / 2.0);
        QWheelEvent event(at, tune()->mapToGlobal(at), QPoint(), eighthsOfADegree, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(tune(), &event);
    }

    // Types over the text in Tune's field and presses Enter. (The keys'
    // text goes in as a whole: the test's key clicks know ASCII alone.)
    void typeIntoTune(const QString &text) const
    {
        tuneField()->setFocus();
        tuneField()->selectAll();
        tuneField()->insert(text);
        QTest::keyClick(tuneField(), Qt::Key_Return);
    }

    // Tune at `cents`, as the step undo goes back to.
    void startFrom(int cents) const
    {
        quor::ControlPositions start = positions();
        start.tune = cents;
        window->controls().setPositions(start);
        window->undoHistory().settle(QStringLiteral("setup"));
    }
};

// The thumb sits in the middle at Tune 0; a plain drag from it moves tens of
// cents a pixel, Shift one, whether held from the press or from mid-drag.
TEST_F(EditorFineTuneTest, ShiftDragMovesOneCentAPixelAndIsOneUndoStep)
{
    const int middle = tune()->height() / 2;
    pressAt(middle, Qt::ShiftModifier);
    EXPECT_TRUE(tune()->isSliderDown());
    EXPECT_EQ(positions().tune, 0) << "a Shift press moves nothing";
    const std::pair<int, int> moves[] = {{-10, 10}, {-37, 37}, {5, -5}, {0, 0}, {-1, 1}};
    for (const auto &[pixels, cents] : moves) {
        SCOPED_TRACE(pixels);
        dragTo(middle + pixels, Qt::ShiftModifier);
        EXPECT_EQ(positions().tune, cents);
        EXPECT_EQ(tune()->value(), cents);
        EXPECT_EQ(tuneField()->text(), shownCents(cents));
    }
    dragTo(middle - 20, Qt::NoModifier);
    EXPECT_EQ(positions().tune, 20) << "letting go of Shift mid-drag keeps it fine, without a jump";
    releaseAt(middle - 20, Qt::NoModifier);
    EXPECT_FALSE(tune()->isSliderDown());
    EXPECT_EQ(action("Undo1")->text(), "Undo Tune");
    action("Undo1")->trigger();
    EXPECT_EQ(positions().tune, 0);
    EXPECT_FALSE(action("Undo1")->isEnabled()) << "the whole drag was one step";

    // A plain drag from the thumb, turned fine by Shift pressed on the way.
    pressAt(middle, Qt::NoModifier);
    dragTo(middle - 4, Qt::NoModifier);
    const int coarse = positions().tune;
    EXPECT_GE(coarse, 4 * 50) << "without Shift the drag stays coarse";
    dragTo(middle - 6, Qt::ShiftModifier);
    EXPECT_EQ(positions().tune, coarse) << "Shift takes over from where the thumb is";
    dragTo(middle - 16, Qt::ShiftModifier);
    EXPECT_EQ(positions().tune, coarse + 10);
    releaseAt(middle - 16, Qt::ShiftModifier);
    EXPECT_FALSE(tune()->isSliderDown());
    action("Undo1")->trigger();
    EXPECT_EQ(positions().tune, 0);
    EXPECT_FALSE(action("Undo1")->isEnabled());
}

TEST_F(EditorFineTuneTest, ShiftDragStopsAtTheEndsOfTunesRange)
{
    tune()->setValue(4790);
    pressAt(30, Qt::ShiftModifier);
    dragTo(0, Qt::ShiftModifier);
    EXPECT_EQ(positions().tune, 4800);
    releaseAt(0, Qt::ShiftModifier);
}

struct WheelCase {
    const char *what;
    std::vector<QPoint> turns; // in eighths of a degree; a notch is 120
    Qt::KeyboardModifiers modifiers;
    int cents;
};

TEST_F(EditorFineTuneTest, ShiftWheelMovesOneCentANotchAndTheRunIsOneUndoStep)
{
    const WheelCase cases[] = {
        {"a notch up", {{0, 120}}, Qt::ShiftModifier, 1},
        {"three notches down", {{0, -120}, {0, -120}, {0, -120}}, Qt::ShiftModifier, -3},
        {"a smooth wheel's halves add up", {{0, 60}, {0, 30}, {0, 30}}, Qt::ShiftModifier, 1},
        {"half a notch is nothing yet", {{0, 60}}, Qt::ShiftModifier, 0},
        {"a wheel turned sideways by Shift", {{120, 0}}, Qt::ShiftModifier, 1},
    };
    for (const WheelCase &wheelCase : cases) {
        SCOPED_TRACE(wheelCase.what);
        openNewWindow();
        for (const QPoint turn : wheelCase.turns)
            turnWheel(turn, wheelCase.modifiers);
        EXPECT_EQ(positions().tune, wheelCase.cents);
    }
    openNewWindow();
    turnWheel({0, 120}, Qt::NoModifier);
    const int plainNotch = positions().tune;
    EXPECT_GT(plainNotch, 1) << "without Shift the wheel moves as it always did";

    for (int notch = 0; notch < 4; ++notch)
        turnWheel({0, 120}, Qt::ShiftModifier);
    EXPECT_EQ(positions().tune, plainNotch + 4);
    EXPECT_EQ(action("Undo1")->text(), "Undo Tune");
    action("Undo1")->trigger();
    EXPECT_EQ(positions().tune, 0) << "the run of moves of one slider is one step";
}

// The keys stay as they were, Shift or not: a cent an arrow, a semitone a page.
TEST_F(EditorFineTuneTest, TheArrowAndPageKeysMoveAsBefore)
{
    const std::tuple<Qt::Key, Qt::KeyboardModifiers, int> keys[] = {
        {Qt::Key_Up, Qt::NoModifier, 1},         {Qt::Key_Down, Qt::NoModifier, -1},
        {Qt::Key_Up, Qt::ShiftModifier, 1},      {Qt::Key_PageUp, Qt::NoModifier, 100},
        {Qt::Key_PageDown, Qt::NoModifier, -100}, {Qt::Key_PageUp, Qt::ShiftModifier, 100},
    };
    tune()->setFocus();
    for (const auto &[key, modifiers, cents] : keys) {
        SCOPED_TRACE(QKeySequence(key | modifiers).toString().toStdString());
        const int before = positions().tune;
        QTest::keyClick(tune(), key, modifiers);
        EXPECT_EQ(positions().tune, before + cents);
    }
}

struct TypedCase {
    const char *typed;
    std::optional<int> cents;     // Tune after Enter, for cents
    std::optional<int> note;      // the note the kick settles on, for a note
    const char *step;             // the undo step it makes; nullptr: none
    const char *refusal;          // what the field says when it takes nothing
};

TEST_F(EditorFineTuneTest, TypedCentsOrANoteApplyOnEnterAsOneStepAndAnythingElseChangesNothing)
{
    const TypedCase cases[] = {
        {"-201", -201, {}, "Tune", nullptr},
        {"+35", 35, {}, "Tune", nullptr},
        {" 4800 ", 4800, {}, "Tune", nullptr},
        {"\u22121200 ct", -1200, {}, "Tune", nullptr}, // as the field shows it
        {"-4800 cents", -4800, {}, "Tune", nullptr},
        {"F1", {}, 29, "Tune to Note", nullptr},
        {"f#1", {}, 30, "Tune to Note", nullptr},
        {"Bb2", {}, 46, "Tune to Note", nullptr},
        {"4801", {}, {}, nullptr, "Tune reaches from \u22124800 to +4800 cents."},
        {"-99999999999", {}, {}, nullptr, "Tune reaches from"},
        {"loud", {}, {}, nullptr, "type cents such as \u2212201, or a note such as F1"},
        {"12.5", {}, {}, nullptr, "type cents"},
        {"H2", {}, {}, nullptr, "type cents"},
        {"", {}, {}, nullptr, "type cents"},
    };
    for (const TypedCase &typedCase : cases) {
        SCOPED_TRACE(typedCase.typed);
        openNewWindow();
        startFrom(123);
        const quor::ControlPositions before = positions();
        const long playsBefore = player->count("play");
        QToolTip::hideText();

        typeIntoTune(QString::fromUtf8(typedCase.typed));

        if (typedCase.cents) {
            EXPECT_EQ(positions().tune, *typedCase.cents);
        }
        if (typedCase.note) {
            const quor::SettledPitch settled = quor::settledPitch(positions());
            EXPECT_EQ(settled.midiNote, *typedCase.note);
            EXPECT_LE(std::abs(settled.cents), 0.5);
        }
        EXPECT_EQ(tuneField()->text(), shownCents(positions().tune)) << "the field shows what Tune holds";
        if (typedCase.step) {
            EXPECT_EQ(player->count("play"), playsBefore + 1) << "the result is heard";
            EXPECT_EQ(action("Undo1")->text(), QStringLiteral("Undo ") + typedCase.step);
            action("Undo1")->trigger();
            EXPECT_EQ(positions(), before) << "one step takes it all back";
        } else {
            EXPECT_EQ(positions(), before);
            EXPECT_EQ(player->count("play"), playsBefore);
            EXPECT_EQ(action("Undo1")->text(), "Undo setup");
            EXPECT_TRUE(QToolTip::isVisible());
            EXPECT_TRUE(QToolTip::text().contains(QString::fromUtf8(typedCase.refusal))) << QToolTip::text().toStdString();
        }
    }
}

// Four octaves up from a kick near G1 is near G5: C8 is out of reach.
TEST_F(EditorFineTuneTest, ATypedNoteOutOfReachSaysWhyAndChangesNothing)
{
    startFrom(123);
    const quor::ControlPositions before = positions();
    ASSERT_GT(quor::tuneCentsForNote(positions(), 108), 4800);
    typeIntoTune(QStringLiteral("C8"));
    auto *message = window->findChild<QMessageBox *>(QStringLiteral("TuneOutOfReach"));
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isVisible());
    EXPECT_TRUE(message->text().contains(QStringLiteral("C8"))) << message->text().toStdString();
    message->accept();
    EXPECT_EQ(positions(), before);
    EXPECT_EQ(tuneField()->text(), shownCents(123));
    EXPECT_EQ(action("Undo1")->text(), "Undo setup");
}

// Only Enter applies: typing left behind when the focus moves on is dropped.
TEST_F(EditorFineTuneTest, TypingWithoutEnterIsDroppedWhenTheFocusLeaves)
{
    EXPECT_FALSE(tuneField()->isReadOnly());
    tuneField()->setFocus();
    tuneField()->selectAll();
    QTest::keyClicks(tuneField(), QStringLiteral("-300"));
    slider(ControlId::startPitch)->setFocus();
    EXPECT_EQ(positions().tune, 0);
    EXPECT_EQ(tuneField()->text(), shownCents(0));
    EXPECT_FALSE(action("Undo1")->isEnabled());
}

} // namespace
