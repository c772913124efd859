/*
 * Checks the editor window's menu bar as a user meets it: the three menus and their commands in
 * order, with object names, captions and shortcuts; that F1 to F3 trigger their actions while a
 * slider has the focus; that Alt with a menu's letter opens that menu; and that Exit hides the
 * window. Each test works on the window built by the EditorTest fixture, finds widgets by object
 * name through child<>, and drives them with QTest events. The keyboard tests first activate the
 * window and wait for it, because Qt delivers key events and shortcuts only to the active window.
 */
#include "editor_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

namespace {

using EditorMenuTest = EditorTest;

// A caption as it reads on screen: the mnemonic's "&" only underlines.
QString shownText(const QAction *action)
{
    // For example, "&File" becomes "File". Every "&" is removed, so a doubled "&&" would vanish as
    // well.
    return QString(action->text()).remove(QLatin1Char('&'));
}

// One expected menu entry. text is the raw caption, kept with any trailing space or ellipsis. An
// empty QKeySequence means the command has no shortcut.
struct Command {
    const char *menu;
    const char *action;
    const char *text;
    QKeySequence shortcut;
};

TEST_F(EditorMenuTest, MenusHoldTheirCommandsInOrder)
{
    // Rows follow the menu bar from left to right and each menu from top to bottom, with
    // separators left out.
    const Command commands[] = {
        {"File", "LoadPreset1", "Load Preset", Qt::Key_F1}, {"File", "SavePreset1", "Save Preset", Qt::Key_F2},
        {"File", "Save2", "Save to Wav", Qt::Key_F3},       {"File", "Exit1", "Exit ", {}},
        {"Edit", "Undo1", "Undo", Qt::CTRL | Qt::Key_Z},     {"Edit", "Redo1", "Redo", Qt::CTRL | Qt::SHIFT | Qt::Key_Z},
        {"Edit", "Randomize1", "Randomize", Qt::CTRL | Qt::Key_R},
        {"Edit", "RandomizeAmount1", "Randomize Amount", {}},
        {"Edit", "RandomizeKeepsNote1", "Randomize Keeps the Note", {}},
        {"Edit", "TuneToNearestNote1", "Tune to Nearest Note", Qt::CTRL | Qt::Key_T},
        {"Edit", "TuneToNote1", "Tune to Note\u2026", Qt::CTRL | Qt::SHIFT | Qt::Key_T},
        {"Help", "Contents1", "Contents", {}},               {"Help", "About2", "About", {}},
    };
    EXPECT_EQ(window->menuBar()->objectName(), "MainMenu1");
    QStringList menus;
    std::vector<std::pair<QString, QAction *>> actions;
    // Flattens every menu into one list of (menu caption, action) pairs, so that position i can be
    // matched with commands[i].
    for (QAction *menu : window->menuBar()->actions()) {
        menus << shownText(menu);
        for (QAction *action : menu->menu()->actions())
            if (!action->isSeparator())
                actions.emplace_back(shownText(menu), action);
    }
    EXPECT_EQ(menus, QStringList({"File", "Edit", "Help"}));
    // This is an ASSERT, not an EXPECT, because the loop below indexes commands by the size of
    // actions and must not read past its end.
    ASSERT_EQ(actions.size(), std::size(commands));
    for (std::size_t i = 0; i < actions.size(); ++i) {
        SCOPED_TRACE(commands[i].action);
        const auto &[menu, action] = actions[i];
        EXPECT_EQ(menu, commands[i].menu);
        EXPECT_EQ(action->objectName(), commands[i].action);
        // The raw text() is compared, not shownText, so these captions must carry no mnemonic "&",
        // and "Exit " must keep its trailing space.
        EXPECT_EQ(action->text(), commands[i].text);
        EXPECT_EQ(action->shortcut(), commands[i].shortcut);
    }
}

TEST_F(EditorMenuTest, FunctionKeysReachTheMenuWhileAControlHasTheFocus)
{
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // With a slider focused, the function keys must pass through a control that takes keys of its
    // own.
    auto *slider = child<QSlider>("TrackBar3");
    slider->setFocus();

    const std::pair<Qt::Key, const char *> keys[] = {
        {Qt::Key_F1, "LoadPreset1"},
        {Qt::Key_F2, "SavePreset1"},
        {Qt::Key_F3, "Save2"},
    };
    // F3 opens the modal save dialog: answer it with Cancel.
    QTimer cancelDialogs;
    // A zero-interval timer fires each time the event loop is idle, including inside the modal
    // dialog's own loop. Rejecting the dialog there lets keyClick return.
    QObject::connect(&cancelDialogs, &QTimer::timeout, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    cancelDialogs.start(0);
    for (const auto &[key, name] : keys) {
        SCOPED_TRACE(name);
        // The spy is created per key, so a count of 1 means this press alone triggered the action.
        QSignalSpy triggered(child<QAction>(name), &QAction::triggered);
        QTest::keyClick(slider, key);
        EXPECT_EQ(triggered.count(), 1);
    }
    // The slider's value is expected to stay 500, showing the keys went to the actions rather than
    // to the focused control.
    EXPECT_EQ(slider->value(), 500);
}

// Alt and a menu's first letter open it, whichever control has the focus.
TEST_F(EditorMenuTest, AltAndTheUnderlinedLetterOpenEachMenu)
{
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto *slider = child<QSlider>("TrackBar3");
    slider->setFocus();

    const std::pair<Qt::Key, const char *> keys[] = {{Qt::Key_F, "File"}, {Qt::Key_E, "Edit"}, {Qt::Key_H, "Help"}};
    for (const auto &[key, title] : keys) {
        SCOPED_TRACE(title);
        // Sent to the focused slider, so the menu bar has to catch Alt plus the letter.
        QTest::keyClick(slider, key, Qt::AltModifier);
        // An open menu is the application's active popup; the test fails at once if none opened.
        auto *opened = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(opened, nullptr);
        // menuAction() of the popup is the menu-bar entry that opened it.
        EXPECT_EQ(shownText(opened->menuAction()), title);
        // Escape closes the popup, so each pass starts with no menu open, as the next line checks.
        QTest::keyClick(opened, Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
    // None of the Alt-letter presses moved the slider.
    EXPECT_EQ(slider->value(), 500);
}

TEST_F(EditorMenuTest, ExitClosesTheWindowAtOnce)
{
    // trigger() runs synchronously, so the check below needs no wait on the event loop.
    child<QAction>("Exit1")->trigger();
    EXPECT_FALSE(window->isVisible());
}

} // namespace
