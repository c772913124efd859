/*
 * Drives a SpinButton with synthetic presses, releases and held-button moves, and counts its
 * upClick and downClick signals with spies. Each test gets a fresh 15 by 65 button, in which upper
 * and lower fall in the two halves. The repeat timer is found as the button's QTimer child and
 * fired by invoking its timeout signal, so repeats are tested without waiting real time.
 */
#include "spin_button.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class SpinButtonTest : public ::testing::Test {
protected:
    SpinButtonTest()
    {
        button.resize(15, 65);
        button.show();
    }

    void press(QPoint at) { QTest::mousePress(&button, Qt::LeftButton, {}, at); }
    void release(QPoint at) { QTest::mouseRelease(&button, Qt::LeftButton, {}, at); }
    void moveHeld(QPoint to)
    {
        // Sends no button change but holds the left button, so the button sees a drag while
        // pressed.
        QMouseEvent move(QEvent::MouseMove, to, button.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(&button, &move);
    }
    // Takes the first QTimer child, which is the repeat timer only as long as the button owns no
    // other QTimer.
    QTimer *repeatTimer() { return button.findChild<QTimer *>(); }
    void repeatTick() { QMetaObject::invokeMethod(repeatTimer(), "timeout"); }

    SpinButton button;
    QSignalSpy ups{&button, &SpinButton::upClick};
    QSignalSpy downs{&button, &SpinButton::downClick};
    const QPoint upper{7, 5};
    const QPoint lower{7, 60};
};

TEST_F(SpinButtonTest, EachHalfClicksWhenReleasedInside)
{
    press(upper);
    EXPECT_EQ(ups.count(), 0);
    release(upper);
    EXPECT_EQ(ups.count(), 1);
    press(lower);
    release(lower);
    EXPECT_EQ(downs.count(), 1);
    EXPECT_EQ(ups.count(), 1);
}

TEST_F(SpinButtonTest, ReleasedOutsideThePressedHalfItDoesNothing)
{
    press(upper);
    moveHeld(lower);
    release(lower);
    press(lower);
    // y = 80 lies below the 65-pixel-high button.
    release(QPoint(7, 80));
    EXPECT_EQ(ups.count(), 0);
    EXPECT_EQ(downs.count(), 0);
}

TEST_F(SpinButtonTest, HeldInsideItRepeatsAfter400MsThenEvery100)
{
    press(lower);
    ASSERT_NE(repeatTimer(), nullptr);
    EXPECT_TRUE(repeatTimer()->isActive());
    EXPECT_EQ(repeatTimer()->interval(), 400);
    repeatTick();
    EXPECT_EQ(downs.count(), 1);
    EXPECT_EQ(repeatTimer()->interval(), 100);
    repeatTick();
    EXPECT_EQ(downs.count(), 2);

    // Dragged off the half, the repeat pauses until the mouse comes back.
    moveHeld(upper);
    repeatTick();
    EXPECT_EQ(downs.count(), 2);
    moveHeld(lower);
    repeatTick();
    EXPECT_EQ(downs.count(), 3);

    release(lower);
    // The release inside the half counts as one more click, bringing the total from 3 to 4.
    EXPECT_EQ(downs.count(), 4);
    EXPECT_FALSE(repeatTimer()->isActive());
    EXPECT_EQ(ups.count(), 0);
}

TEST_F(SpinButtonTest, NeverTakesTheFocus)
{
    press(upper);
    release(upper);
    EXPECT_EQ(button.focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(button.hasFocus());
}

} // namespace
