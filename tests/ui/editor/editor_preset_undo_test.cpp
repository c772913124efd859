// Undo and redo of a preset load bring back the preset's name with its
// controls, in the title bar and in what Save offers; saving after an undo
// never replaces another preset unasked.
#include "editor_presets_fixture.h"

#include "replace_question_answerer.h"

namespace {

class EditorPresetUndoTest : public EditorPresetsTest {
protected:
    EditorPresetUndoTest()
    {
        f1.startPitch = 1200;
        f1.middleFall = 80;
        other.gain = 20000;
        other.reverse = 1;
        writeFile("Fm Kick F1.bdf", presetBytes(quor::presetRecordOf(f1)));
        writeFile("Other.bdf", presetBytes(quor::presetRecordOf(other)));
        loadThroughDialog("Fm Kick F1.bdf");
        loadThroughDialog("Other.bdf");
    }

    void keys(QKeyCombination combination) const
    {
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), combination.key(), combination.keyboardModifiers());
    }

    // F2's name box, then the dialog closed again.
    QString offeredForSaving() const
    {
        press(Qt::Key_F2);
        const QString offered = dialogChild<QLineEdit>("Edit1")->text();
        dialogChild<QPushButton>("Button2")->click();
        return offered;
    }

    quor::ControlPositions f1;
    quor::ControlPositions other;
};

TEST_F(EditorPresetUndoTest, TheNameFollowsUndoAndRedoOfALoad)
{
    const struct {
        const char *step;
        QKeyCombination keys;
        QString name;
        quor::ControlPositions positions;
        QString offered;
    } steps[] = {
        {"undo of the second load", Qt::CTRL | Qt::Key_Z, "Fm Kick F1.bdf", f1, "Fm Kick F1.bdf"},
        {"undo of the first load", Qt::CTRL | Qt::Key_Z, "Noname.bdf", quor::ControlPositions{}, "*.bdf"},
        {"redo of the first", Qt::CTRL | Qt::Key_Y, "Fm Kick F1.bdf", f1, "Fm Kick F1.bdf"},
        {"redo of the second", Qt::CTRL | Qt::SHIFT | Qt::Key_Z, "Other.bdf", other, "Other.bdf"},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.step);
        keys(s.keys);
        EXPECT_EQ(window->currentPositions(), s.positions);
        EXPECT_EQ(title(), s.name);
        EXPECT_EQ(offeredForSaving(), s.offered);
    }
}

// Load one preset, then another, undo, F2, Enter: the other preset is not
// lost, and nothing needs asking, as the name offered is the restored one's.
TEST_F(EditorPresetUndoTest, SavingAfterAnUndoKeepsTheOtherPreset)
{
    const Bytes otherBefore = fileBytes("Other.bdf");
    keys(Qt::CTRL | Qt::Key_Z);
    ReplaceQuestionAnswerer answer(false);

    press(Qt::Key_F2);
    QTest::keyClick(dialog(), Qt::Key_Return);

    EXPECT_EQ(fileBytes("Other.bdf"), otherBefore) << "Other.bdf was overwritten";
    EXPECT_EQ(fileBytes("Fm Kick F1.bdf"), presetBytes(quor::presetRecordOf(f1)));
    EXPECT_TRUE(answer.asked.isEmpty());
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_EQ(title(), "Fm Kick F1.bdf");
}

// Typed over, the other preset's name asks first; No keeps it and the window.
TEST_F(EditorPresetUndoTest, SavingOverTheOtherPresetAfterAnUndoAsksFirst)
{
    const Bytes otherBefore = fileBytes("Other.bdf");
    keys(Qt::CTRL | Qt::Key_Z);
    ReplaceQuestionAnswerer answer(false);

    saveThroughDialog("Other");

    ASSERT_EQ(answer.asked.size(), 1);
    EXPECT_EQ(answer.asked.front().title, "Replace?");
    EXPECT_TRUE(answer.asked.front().noByDefault);
    EXPECT_EQ(answer.asked.front().parent, dialog());
    EXPECT_EQ(fileBytes("Other.bdf"), otherBefore);
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_EQ(title(), "Fm Kick F1.bdf");
}

// A save renames the settings it saved: undo and redo coming back to them
// show the new name.
TEST_F(EditorPresetUndoTest, ASavedKickGoesByItsNewNameThroughUndoAndRedo)
{
    saveThroughDialog("Mine");
    ASSERT_EQ(title(), "Mine.bdf");
    keys(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(title(), "Fm Kick F1.bdf");
    keys(Qt::CTRL | Qt::Key_Y);
    EXPECT_EQ(title(), "Mine.bdf");
    EXPECT_EQ(offeredForSaving(), "Mine.bdf");
}

} // namespace
