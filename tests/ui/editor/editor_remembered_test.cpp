// What the window remembers between runs, in the settings file: the
// randomize amount and its place on screen.
#include "edit_window_fixture.h"

#include "user_settings.h"

namespace {

using EditorRememberedTest = EditWindowTest;

// The amount is picked as 100, and the next window reads it back, both as the window's amount and
// as the ticked entry. The settings file holds it as the integer 100 under randomize/amount.
TEST_F(EditorRememberedTest, TheRandomizeAmountOutlivesTheWindow)
{
    EXPECT_EQ(window->randomizeAmount(), 25) << "25 % the first time";
    action("RandomizeAmount100")->trigger();
    openNewWindow();
    EXPECT_EQ(window->randomizeAmount(), 100);
    EXPECT_TRUE(action("RandomizeAmount100")->isChecked());
    EXPECT_FALSE(action("RandomizeAmount25")->isChecked());
    EXPECT_EQ(UserSettings(settingsFile()).value(QStringLiteral("randomize/amount")).toInt(), 100);
}

// trigger() flips the checkable action, so two rounds show both on and off surviving a new window.
TEST_F(EditorRememberedTest, KeepingTheNoteOutlivesTheWindow)
{
    EXPECT_FALSE(action("RandomizeKeepsNote1")->isChecked()) << "off the first time";
    action("RandomizeKeepsNote1")->trigger();
    openNewWindow();
    EXPECT_TRUE(action("RandomizeKeepsNote1")->isChecked());
    action("RandomizeKeepsNote1")->trigger();
    openNewWindow();
    EXPECT_FALSE(action("RandomizeKeepsNote1")->isChecked());
}

TEST_F(EditorRememberedTest, AnAmountTheMenuDoesNotOfferFallsBackTo25)
{
    // A number the menu lacks, text that is no number, and a negative value each give 25, with the
    // 25 % entry ticked.
    for (const QString &stored : {QStringLiteral("33"), QStringLiteral("lots"), QStringLiteral("-50")}) {
        SCOPED_TRACE(stored.toStdString());
        UserSettings(settingsFile()).setValue(QStringLiteral("randomize/amount"), stored);
        openNewWindow();
        EXPECT_EQ(window->randomizeAmount(), 25);
        EXPECT_TRUE(action("RandomizeAmount25")->isChecked());
    }
}

// The window is moved and closed before the new one opens, so the place read back is the moved one
// rather than the first-time one.
TEST_F(EditorRememberedTest, TheWindowOpensWhereItWasClosed)
{
    EXPECT_EQ(window->pos(), QPoint(207, 117)) << "the first time";
    window->move(321, 234);
    window->close();
    openNewWindow();
    EXPECT_EQ(window->pos(), QPoint(321, 234));
}

TEST_F(EditorRememberedTest, ADamagedPlaceIsIgnored)
{
    // One value is valid base64 but not a usable place, the other is not base64. Either way the
    // window opens at its first-time place and is shown.
    for (const QString &stored : {QString::fromLatin1(QByteArray("\x01\xd9\xd0\xcb garbage", 12).toBase64()),
                                  QStringLiteral("not base64 at all")}) {
        SCOPED_TRACE(stored.toStdString());
        UserSettings(settingsFile()).setValue(QStringLiteral("window/geometry"), stored);
        openNewWindow();
        EXPECT_EQ(window->pos(), QPoint(207, 117));
        EXPECT_TRUE(window->isVisible());
    }
}

} // namespace
