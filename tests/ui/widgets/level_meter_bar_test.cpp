#include "level_meter_bar.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPalette>
#include <QProxyStyle>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kMax = 32000;

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget &widget) { widget.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

// The application's style, counting how often it draws a progress bar.
class CountingStyle : public QProxyStyle {
public:
    int barDrawings = 0;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element == CE_ProgressBar)
            ++const_cast<CountingStyle *>(this)->barDrawings;
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

// The meter's bar beside a plain progress bar set up alike that repaints at
// every value, each on a canvas of its own in a window of its own, as in
// the editor. They are compared by what their windows show.
class LevelMeterBarTest : public ::testing::Test {
protected:
    LevelMeterBarTest()
    {
        meter = new LevelMeterBar(kMax, place(meterWindow));
        plain = new QProgressBar(place(plainWindow));
        plain->setOrientation(Qt::Vertical);
        plain->setRange(0, kMax);
        plain->setValue(0);
        plain->setTextVisible(false);
        for (QProgressBar *bar : {static_cast<QProgressBar *>(meter), plain})
            bar->setGeometry(10, 12, 13, 297);
        for (QWidget *window : {&meterWindow, &plainWindow}) {
            window->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        }
    }

    static QWidget *place(QWidget &window)
    {
        window.resize(40, 320);
        auto *canvas = new QWidget(&window);
        canvas->setGeometry(0, 0, 40, 320);
        return canvas;
    }

    // Both bars at `level`, painted as the windows paint them.
    void show(int level) const
    {
        meter->setLevel(level);
        plain->setValue(level);
        plain->update();
        QCoreApplication::processEvents();
    }

    static QImage onScreen(QProgressBar &bar)
    {
        QWidget &window = *bar.window();
        const QPoint at = bar.mapTo(&window, QPoint(0, 0));
        return window.screen()->grabWindow(window.winId(), at.x(), at.y(), bar.width(), bar.height()).toImage();
    }

    // Shows each level in turn and stops at the first the two bars show
    // differently.
    void expectShownAlike(const std::vector<int> &levels) const
    {
        for (const int level : levels) {
            show(level);
            const QImage expected = onScreen(*plain);
            ASSERT_FALSE(expected.isNull());
            ASSERT_EQ(onScreen(*meter), expected) << "at level " << level;
        }
    }

    CountingStyle style; // outlives the bars that use it
    QWidget meterWindow;
    QWidget plainWindow;
    LevelMeterBar *meter;
    QProgressBar *plain;
};

TEST_F(LevelMeterBarTest, ShowsEveryLevelAsAPlainProgressBarDoes)
{
    // The ends, steps within a pixel and across one, big jumps, and levels
    // that come back as when a repeating sound is followed.
    std::vector<int> levels{31000, 32000, 31999, 1, 0, 16000, 16001, 16050, 16110, 16000, 200, 31000};
    const int repeating[] = {10200, 18200, 4600, 26000, 13200, 400, 24200, 18600};
    for (int round = 0; round < 3; ++round)
        for (const int level : repeating)
            levels.push_back(level + round);
    for (int level = 0; level <= kMax; level += 97)
        levels.push_back(level);
    expectShownAlike(levels);

    // New colours redraw the levels drawn before.
    const std::vector<int> drawnBefore{31002, 10200, 18200, 4600};
    expectShownAlike(drawnBefore);
    QPalette palette = meterWindow.palette();
    palette.setColor(QPalette::Window, QColor(200, 180, 40));
    palette.setColor(QPalette::Highlight, QColor(20, 120, 60));
    for (QWidget *window : {&meterWindow, &plainWindow})
        window->setPalette(palette);
    expectShownAlike(drawnBefore);
}

TEST_F(LevelMeterBarTest, TheStyleDrawsEachLevelOnceWhileTheLevelsComeBack)
{
    meter->setStyle(&style);
    const int levels[] = {10200, 18200, 4600, 26000, 13200, 400, 24200, 18600};
    for (int round = 0; round < 20; ++round)
        for (const int level : levels)
            show(level);
    const int distinct = static_cast<int>(std::size(levels));
    EXPECT_EQ(style.barDrawings, distinct);

    // At rest the bar lets its drawings go, and draws them anew.
    show(0);
    show(levels[0]);
    EXPECT_EQ(style.barDrawings, distinct + 2);
}

TEST_F(LevelMeterBarTest, RepaintsWithoutTheWidgetsBehindIt)
{
    PaintCounter meterPaints(*meter);
    PaintCounter canvasPaints(*meter->parentWidget());
    PaintCounter windowPaints(meterWindow);
    for (int level = 100; level <= kMax; level += 1000)
        show(level);
    EXPECT_EQ(meterPaints.count, 32);
    EXPECT_EQ(canvasPaints.count, 0);
    EXPECT_EQ(windowPaints.count, 0);
}

} // namespace
