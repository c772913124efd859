// The Edit menu's keys and Play's key reach their commands whichever control
// has the focus, and no control takes them for itself.
#include "edit_window_fixture.h"

#include <QSignalSpy>

namespace {

using quor::ControlId;
using EditorShortcutsTest = EditWindowTest;

TEST_F(EditorShortcutsTest, TheEditKeysWorkWhileASliderHasTheFocus)
{
    QSlider *focused = slider(ControlId::endSegmentEnd);
    focused->setFocus();
    const std::pair<QKeySequence, const char *> keySequences[] = {
        {Qt::CTRL | Qt::Key_R, "Randomize1"},        {Qt::CTRL | Qt::Key_Z, "Undo1"},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, "Redo1"}, {Qt::CTRL | Qt::Key_Z, "Undo1"},
        {Qt::CTRL | Qt::Key_Y, "Redo1"},
    };
    for (const auto &[keys, name] : keySequences) {
        SCOPED_TRACE(name);
        QSignalSpy triggered(action(name), &QAction::triggered);
        QTest::keySequence(focused, keys);
        EXPECT_EQ(triggered.count(), 1);
        EXPECT_EQ(QApplication::focusWidget(), focused);
    }
}

// F5 plays once, whatever has the focus, and the focused control does not
// move: not the slider, not a box Space would toggle, not the Play button.
TEST_F(EditorShortcutsTest, F5PlaysWhicheverControlHasTheFocus)
{
    QWidget *const focusable[] = {
        slider(ControlId::startPitch),
        box(ControlId::osc2On),
        control<QCheckBox>("CheckBox7"), // AutoLoop
        control<QPushButton>("Button1"),  // Play
        control<QPushButton>("Button2"),  // Reset DC Offset
    };
    EXPECT_EQ(action("PlayShortcut")->shortcut(), QKeySequence(Qt::Key_F5));
    long plays = 0;
    for (QWidget *focused : focusable) {
        SCOPED_TRACE(focused->objectName().toStdString());
        focused->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), focused);
        const quor::ControlPositions before = positions();
        const bool looping = control<QCheckBox>("CheckBox7")->isChecked();

        QTest::keyClick(focused, Qt::Key_F5);
        EXPECT_EQ(player->count("play"), ++plays);
        EXPECT_EQ(positions(), before);
        EXPECT_EQ(control<QCheckBox>("CheckBox7")->isChecked(), looping);
    }
}

} // namespace
