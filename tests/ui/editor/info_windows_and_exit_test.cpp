/*
 * Tests of the editor window's help, about and preset windows and of its Exit command, each on a
 * fresh, active window from MenuWindowTest. Windows are looked up by object name among the
 * editor's children, so each one is expected to have the editor as its parent. Menu commands are
 * run by triggering their actions. The manual test matches the Edit menu's actions against the
 * lines of operationManual(). The exit test runs the application's event loop, with Exit queued to
 * fire first and a ten-second timer that ends the loop with code 1 if Exit does not.
 */
#include "menu_window_fixture.h"

#include "manual_text.h"

#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>

namespace {

using InfoWindowsTest = MenuWindowTest;

// One row per info window: the action that opens it, the object name it is found by, the title it
// must show and the text of its exit button.
struct InfoWindow {
    const char *command;
    const char *name;
    const char *caption;
    const char *exitButton;
};

// Both the lazy-creation test and the exit test walk this table, so a row added here is checked by
// both.
const InfoWindow kInfoWindows[] = {
    {"Contents1", "TForm4", "QUOR ZODADODA HELP ", "Exit Help"},
    {"About2", "TForm3", "QUOR ZODADODA V2.0", "Exit."},
};

TEST_F(InfoWindowsTest, AreMadeWhenFirstAskedForAndHideWithTheirButtons)
{
    for (const InfoWindow &info : kInfoWindows) {
        SCOPED_TRACE(info.command);
        EXPECT_TRUE(window->findChildren<QWidget *>(QString::fromLatin1(info.name)).isEmpty())
            << "made before it was asked for";

        child<QAction>(info.command)->trigger();
        const QList<QWidget *> found = window->findChildren<QWidget *>(QString::fromLatin1(info.name));
        // ASSERT rather than EXPECT because the steps below use found.front(); a failure here ends
        // the whole test, not just this row.
        ASSERT_EQ(found.size(), 1);
        QWidget *shown = found.front();
        // The window is a child of the editor yet must be a top-level window of its own.
        EXPECT_TRUE(shown->isWindow());
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(shown->windowTitle(), QString::fromLatin1(info.caption));

        // Asked for again while up: the same window stays, no second one.
        child<QAction>(info.command)->trigger();
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(window->findChildren<QWidget *>(QString::fromLatin1(info.name)).size(), 1);

        // The search is limited to the info window, so the editor's own "Button1" (Play) is not
        // picked up.
        auto *exitButton = shown->findChild<QPushButton *>(QStringLiteral("Button1"));
        ASSERT_NE(exitButton, nullptr);
        EXPECT_EQ(exitButton->text(), QString::fromLatin1(info.exitButton));
        QTest::mouseClick(exitButton, Qt::LeftButton);
        EXPECT_FALSE(shown->isVisible());
        // Hiding the info window must leave the editor up.
        EXPECT_TRUE(window->isVisible());

        child<QAction>(info.command)->trigger();
        // The same pointer is checked, so the window kept from the first request is the one that
        // must reappear.
        EXPECT_TRUE(shown->isVisible()) << "cannot be shown a second time";
    }
}

// The manual describes the Edit menu as the window has it: each command
// under a numbered heading of its own, with all its keys, and every choice
// of a sub-menu in quotes.
TEST_F(InfoWindowsTest, ManualNamesEveryEditCommandWithItsKeys)
{
    const QStringList manual = operationManual().split(QLatin1Char('\n'));
    // Drops every '&' mnemonic marker, so a menu caption "&Edit" compares as "Edit".
    const auto shown = [](const QString &caption) { return QString(caption).remove(QLatin1Char('&')); };
    QMenu *edit = nullptr;
    for (QAction *menu : window->menuBar()->actions())
        if (shown(menu->text()) == QStringLiteral("Edit"))
            edit = menu->menu();
    ASSERT_NE(edit, nullptr);

    int commands = 0;
    for (QAction *action : edit->actions()) {
        if (action->isSeparator())
            continue;
        ++commands;
        // An action "Cu&t" with the shortcut Ctrl+X gives the heading "Cut (Ctrl+X)", which must
        // stand alone on a line such as "3.2. Cut (Ctrl+X)".
        QString heading = shown(action->text());
        QStringList keys;
        for (const QKeySequence &key : action->shortcuts())
            keys << key.toString(QKeySequence::PortableText);
        if (!keys.isEmpty())
            heading += QStringLiteral(" (") + keys.join(QStringLiteral(", ")) + QLatin1Char(')');
        SCOPED_TRACE(heading.toStdString());
        // escape() makes the parentheses and '+' of the keys match literally.
        const QRegularExpression numbered(QStringLiteral("^\\d+\\.\\d+\\. ") + QRegularExpression::escape(heading) + QLatin1Char('$'));
        // Exactly one line: a missing heading fails, and so does a repeated one.
        EXPECT_EQ(manual.filter(numbered).size(), 1);
        // Sub-menu choices need no heading of their own, only their caption in double quotes
        // somewhere in the manual.
        if (action->menu()) {
            for (const QAction *choice : action->menu()->actions())
                EXPECT_TRUE(operationManual().contains(QLatin1Char('"') + shown(choice->text()) + QLatin1Char('"')))
                    << choice->text().toStdString();
        }
    }
    // Separators are skipped above, so only real commands are counted.
    EXPECT_EQ(commands, 7);
}

TEST_F(InfoWindowsTest, PresetWindowIsMadeWhenFirstAskedForAndKeptForTheNextTime)
{
    const QString name = QStringLiteral("TForm2");
    EXPECT_TRUE(window->findChildren<QWidget *>(name).isEmpty()) << "made before it was asked for";
    // Load and Save share one window: the second command must reuse the window made by the first,
    // so the count stays 1.
    for (const char *command : {"LoadPreset1", "SavePreset1"}) {
        SCOPED_TRACE(command);
        child<QAction>(command)->trigger();
        const QList<QWidget *> found = window->findChildren<QWidget *>(name);
        ASSERT_EQ(found.size(), 1);
        EXPECT_TRUE(found.front()->isVisible());
        // Hidden so that the next command has to show it again.
        found.front()->hide();
    }
}

TEST_F(InfoWindowsTest, ExitEndsTheProgramAtOnceAndTheInfoWindowsGoWithIt)
{
    // A QPointer turns null once its widget is deleted, which lets the checks at the end see
    // whether the info windows were destroyed.
    QList<QPointer<QWidget>> infoWindows;
    for (const InfoWindow &info : kInfoWindows) {
        child<QAction>(info.command)->trigger();
        infoWindows << child<QWidget>(info.name);
    }
    // With a zero delay, Exit fires only once exec() below is running the event loop.
    QTimer::singleShot(0, child<QAction>("Exit1"), &QAction::trigger);
    // Should the program not end, this ends it with another code instead of
    // leaving the test hanging.
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    stuck.start(10000);

    // exec() returns the exit code: 0 from Exit, 1 if the fallback timer had to end the loop.
    EXPECT_EQ(QApplication::exec(), 0) << "an open help or about window keeps the program running";

    EXPECT_FALSE(window->isVisible());
    // Destroying the editor must also destroy the info windows it parents.
    window.reset();
    for (const QPointer<QWidget> &info : infoWindows)
        EXPECT_TRUE(info.isNull()) << "outlived the editor window";
}

} // namespace
