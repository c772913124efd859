// Undo and redo in the window: what one step is, the menu's texts, and the
// window following the positions back.
#include "edit_window_fixture.h"

#include "canvas_drawings.h"
#include "control_steps.h"
#include "parameter_tuple.h"
#include "preset_record.h"
#include "up_down.h"

#include <QSignalSpy>

#include <functional>

namespace {

using quor::ControlId;

// Helpers that drive the controls the way a user would and read the Undo and Redo texts.
class EditorUndoTest : public EditWindowTest {
protected:
    // A drag of the slider's thumb, as the mouse makes it: down, through
    // each position, up.
    static void drag(QSlider *slider, std::initializer_list<int> through)
    {
        // Holding the slider down around the moves makes them one drag, which ends when it is
        // released.
        slider->setSliderDown(true);
        for (const int position : through)
            slider->setSliderPosition(position);
        slider->setSliderDown(false);
    }

    static void keys(QWidget *widget, std::initializer_list<Qt::Key> pressed)
    {
        // The focus goes first, so the keys reach this widget and a focus change can end an
        // earlier run.
        widget->setFocus();
        for (const Qt::Key key : pressed)
            QTest::keyClick(widget, key);
    }

    // Clicks 2 pixels below the top edge, at the middle of the width, on the upper arrow.
    static void clickUpperArrow(QWidget *arrows) { QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(arrows->width() / 2, 2)); }

    UndoHistory &history() const { return window->undoHistory(); }
    QString undoText() const { return action("Undo1")->text(); }
    QString redoText() const { return action("Redo1")->text(); }
};

// A named gesture, the step name the menu should give it, and what must be done and settled before
// it.
struct Gesture {
    const char *name;
    QString step; // what the menu calls it
    // Changes made before the gesture, so that it starts from a particular state, such as
    // Oscillator2 already on.
    std::function<void()> before; // what happened before, settled
    std::function<void()> gesture;
};

// Each gesture is exactly one step: one undo goes back to the positions
// before it, couplings included, one redo forward to those after it.
TEST_F(EditorUndoTest, EachGestureIsOneStep)
{
    const auto nothing = [] {};
    const Gesture gestures[] = {
        {"a slider drag, press to release", "Start Freq", nothing,
         [&] { drag(slider(ControlId::startPitch), {800, 1600, 2400}); }},
        {"a run of keys on one slider", "End Freq", nothing,
         [&] { keys(slider(ControlId::endFall), {Qt::Key_Up, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_End}); }},
        {"Oscillator2 On, with the gain it moves", "Oscillator2 On", nothing,
         [&] { QTest::mouseClick(box(ControlId::osc2On), Qt::LeftButton); }},
        {"Oscillator2 Off, with the gain it moves", "Oscillator2 On",
         [&] {
             // Turning Oscillator2 on and dragging the gain first lets the gesture turn it off;
             // the step keeps the name Oscillator2 On.
             QTest::mouseClick(box(ControlId::osc2On), Qt::LeftButton);
             drag(slider(ControlId::gain), {9000});
         },
         [&] { QTest::mouseClick(box(ControlId::osc2On), Qt::LeftButton); }},
        {"Start Effect Enabled, with the low-pass it brings", "Start Effect Enabled", nothing,
         [&] { QTest::mouseClick(box(ControlId::startClick), Qt::LeftButton); }},
        {"an up-down arrow", "Amount", nothing, [&] { clickUpperArrow(widgetOf<UpDown>(ControlId::clickAmount)); }},
        {"the phase arrows, clicked in a run", "Phase", nothing,
         [&] {
             // Two clicks on the phase arrows in a run still make one Phase step.
             clickUpperArrow(control<QWidget>("CSpinButton1"));
             clickUpperArrow(control<QWidget>("CSpinButton1"));
         }},
        {"Reset DC Offset", "DC Offset", [&] { drag(slider(ControlId::dcOffset), {-4000}); },
         [&] { QTest::mouseClick(control<QPushButton>("Button2"), Qt::LeftButton); }},
        {"a preset load", "Load Preset", nothing,
         [&] {
             // A stored preset with the couplings set (Oscillator2 with its gain, the start click
             // with the low-pass), so the load moves coupled controls together.
             quor::ControlPositions stored;
             stored.osc2On = 1;
             stored.gain = 7777;
             stored.startClick = stored.lowPass = 1;
             stored.startPitch = 3000;
             const std::filesystem::path file = path(QStringLiteral("deep.bdf")).toStdString();
             quor::writePresetFile(file, quor::presetRecordOf(stored));
             ASSERT_TRUE(window->loadPreset(file));
         }},
        {"Randomize", "Randomize", nothing, [&] { press(Qt::CTRL | Qt::Key_R); }},
    };
    for (const Gesture &g : gestures) {
        SCOPED_TRACE(g.name);
        // Each gesture starts with settings forgotten and a new window, so no earlier gesture's
        // steps or remembered amount carry over.
        forgetSettings();
        openNewWindow();
        g.before();
        // The step on top before the gesture, or empty if none. After one undo it must be on top
        // again, proving exactly one step was undone.
        const QString stepBefore = history().canUndo() ? history().undoLabel() : QString();
        const quor::ControlPositions before = positions();

        g.gesture();
        const quor::ControlPositions after = positions();
        ASSERT_NE(after, before);
        EXPECT_EQ(undoText(), "Undo " + g.step);

        // Undo, redo, undo again, then redo by the other redo key, so both redo keys are checked.
        press(Qt::CTRL | Qt::Key_Z);
        EXPECT_EQ(positions(), before);
        EXPECT_EQ(redoText(), "Redo " + g.step);
        EXPECT_EQ(history().canUndo() ? history().undoLabel() : QString(), stepBefore) << "more than one step was taken back";
        press(Qt::CTRL | Qt::Key_Y);
        EXPECT_EQ(positions(), after);
        press(Qt::CTRL | Qt::Key_Z);
        // Redoing the newest step leaves nothing to redo, so Redo ends disabled.
        press(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
        EXPECT_EQ(positions(), after);
        EXPECT_EQ(undoText(), "Undo " + g.step);
        EXPECT_FALSE(action("Redo1")->isEnabled());
    }
}

// Two key runs on different sliders and one arrow click make three steps, undone in reverse order.
TEST_F(EditorUndoTest, RunsOnDifferentControlsAreStepsOfTheirOwn)
{
    // The focus moving to another slider ends the first run.
    keys(slider(ControlId::startPitch), {Qt::Key_Down, Qt::Key_Down});
    const quor::ControlPositions firstRun = positions();
    keys(slider(ControlId::middleFall), {Qt::Key_Up});
    const quor::ControlPositions secondRun = positions();
    // An up-down takes no focus: its move alone ends the slider's run.
    clickUpperArrow(widgetOf<UpDown>(ControlId::clickDecay));

    // The up-down's move is the newest step, on top of the Middle Freq run.
    EXPECT_EQ(undoText(), "Undo Decay Rate");
    press(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(positions(), secondRun);
    EXPECT_EQ(undoText(), "Undo Middle Freq");
    press(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(positions(), firstRun);
    EXPECT_EQ(undoText(), "Undo Start Freq");
    press(Qt::CTRL | Qt::Key_Z);
    // Three undos come back to the default positions, so the fixture's window starts from them.
    EXPECT_EQ(positions(), quor::ControlPositions{});
    // With nothing left to undo, the text is the bare word.
    EXPECT_EQ(undoText(), "Undo");
    EXPECT_FALSE(action("Undo1")->isEnabled());
}

TEST_F(EditorUndoTest, AKeyRunSettlesByItselfAfterAQuietTime)
{
    // One key on GAIN starts a run that waits for quiet before it becomes a step.
    keys(slider(ControlId::gain), {Qt::Key_Up});
    // Waiting: offered already, not yet a step.
    EXPECT_EQ(undoText(), "Undo GAIN");
    EXPECT_TRUE(action("Undo1")->isEnabled());
    EXPECT_FALSE(history().canUndo());
    // The run must settle within 10 quiet times, without any further input.
    EXPECT_TRUE(QTest::qWaitFor([&] { return history().canUndo(); }, 10 * ControlSteps::kQuietMs));
    EXPECT_EQ(history().undoLabel(), "GAIN");
}

TEST_F(EditorUndoTest, ADragThatRestsIsStillOneStep)
{
    QSlider *startPitch = slider(ControlId::startPitch);
    startPitch->setSliderDown(true);
    startPitch->setSliderPosition(1000);
    // Twice the quiet time passes with the thumb still held; a settle here would split the drag.
    QTest::qWait(2 * ControlSteps::kQuietMs);
    EXPECT_FALSE(history().canUndo()) << "settled in the middle of a drag";
    startPitch->setSliderPosition(2000);
    startPitch->setSliderDown(false);
    press(Qt::CTRL | Qt::Key_Z);
    // One undo goes all the way back, so the rest inside the drag did not make two steps.
    EXPECT_EQ(positions(), quor::ControlPositions{});
}

TEST_F(EditorUndoTest, ANewChangeAfterAnUndoEndsTheRedo)
{
    QTest::mouseClick(box(ControlId::pitchEcho), Qt::LeftButton);
    press(Qt::CTRL | Qt::Key_Z);
    ASSERT_EQ(redoText(), "Redo PITCH ECHO");
    // Waiting moves count as a change: redo is off while they wait.
    keys(slider(ControlId::phase), {Qt::Key_Up});
    // The phase move is the only change left to redo after the undo below.
    const quor::ControlPositions phaseMoved = positions();
    // The pending key run already counts as a change, so the redo of the box is gone before the
    // run settles.
    EXPECT_FALSE(action("Redo1")->isEnabled());
    EXPECT_EQ(redoText(), "Redo");
    press(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(positions(), quor::ControlPositions{});
    press(Qt::CTRL | Qt::Key_Y);
    // The redo restores the phase move; the box undone earlier does not come back.
    EXPECT_EQ(positions(), phaseMoved) << "redo brings the phase, not the undone box";
    EXPECT_FALSE(action("Redo1")->isEnabled());
}

TEST_F(EditorUndoTest, TheMenuSaysWhenThereIsNothingToUndo)
{
    // Undo has Ctrl+Z only; Redo has Ctrl+Shift+Z and Ctrl+Y, in that order.
    EXPECT_EQ(action("Undo1")->shortcuts(), QList<QKeySequence>{Qt::CTRL | Qt::Key_Z});
    EXPECT_EQ(action("Redo1")->shortcuts(),
              (QList<QKeySequence>{Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y}));
    EXPECT_EQ(undoText(), "Undo");
    EXPECT_EQ(redoText(), "Redo");
    EXPECT_FALSE(action("Undo1")->isEnabled());
    EXPECT_FALSE(action("Redo1")->isEnabled());
}

// After undo and redo the window shows what a window given those positions
// directly shows: sliders, number fields, parameters, pitch tables, graph.
TEST_F(EditorUndoTest, TheWindowFollowsUndoAndRedo)
{
    // Two throws at 100 % make undo and redo move the controls far.
    action("RandomizeAmount100")->trigger();
    press(Qt::CTRL | Qt::Key_R);
    press(Qt::CTRL | Qt::Key_R);
    for (const QKeySequence &keys : {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}) {
        SCOPED_TRACE(keys.toString().toStdString());
        press(keys);
        // A second window with its own fake player, given the positions directly, serves as the
        // reference for every comparison.
        EditorWindow reference(std::make_unique<FakeMediaPlayer>());
        reference.controls().setPositions(positions());
        reference.show();

        // Only sliders are compared to positions here; the other kinds are compared through the
        // fields, parameters, tables and graph below.
        for (const quor::ControlSpec &control : quor::kControls) {
            if (control.kind == quor::ControlKind::slider) {
                EXPECT_EQ(slider(control.id)->value(), positions()[control.id]) << control.name;
            }
        }
        // The seven number fields must read exactly as in the reference window.
        for (const char *field : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7"})
            EXPECT_EQ(control<QLineEdit>(field)->text(),
                      namedChild<QLineEdit>(reference.centralWidget(), field)->text())
                << field;
        EXPECT_EQ(parameterTuple(window->engine().parameters), parameterTuple(reference.engine().parameters));
        // The pitch tables are compared whole with ==.
        EXPECT_TRUE(window->engine().tables.freqtab1 == reference.engine().tables.freqtab1);
        EXPECT_TRUE(window->engine().tables.freqtab2 == reference.engine().tables.freqtab2);
        const QRect graph = envelopeGraphArea();
        // The graph area is grabbed from both windows and compared pixel for pixel.
        EXPECT_EQ(window->centralWidget()->grab(graph).toImage(), reference.centralWidget()->grab(graph).toImage());
    }
}

} // namespace
