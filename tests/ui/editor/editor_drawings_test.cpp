#include "editor_fixture.h"

#include <QImage>
#include <QSlider>

namespace {

// The drawings as the window shows them: the client area with every control
// on it.
class EditorDrawingsTest : public EditorTest {
protected:
    QImage client() const
    {
        window->centralWidget()->update();
        return window->centralWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    static bool isBlack(const QImage &image, int x, int y) { return image.pixel(x, y) == qRgb(0, 0, 0); }
    static bool isWhite(const QImage &image, int x, int y) { return image.pixel(x, y) == qRgb(255, 255, 255); }
};

TEST_F(EditorDrawingsTest, SilenceDrawsTheFrameTheZeroLineAndAFlatTrace)
{
    const QImage image = client();
    ASSERT_EQ(image.size(), QSize(689, 449));

    // One point per 40 samples: 625 of them, from x 3 to 627.
    for (int x = 3; x <= 627; ++x)
        ASSERT_TRUE(isBlack(image, x, 68)) << x;
    for (int x = 628; x <= 679; ++x)
        ASSERT_TRUE(isWhite(image, x, 68)) << x;
    // The zero line runs past the frame to the window's edge.
    for (int x = 2; x <= 688; ++x)
        ASSERT_TRUE(isBlack(image, x, 67)) << x;
    for (int x = 3; x <= 679; ++x)
        ASSERT_TRUE(isWhite(image, x, 69)) << x;
    // The frame's sides show between the two bars; the bars cover its top
    // and bottom.
    for (int y = 17; y <= 119; ++y) {
        ASSERT_TRUE(isBlack(image, 2, y)) << y;
        ASSERT_TRUE(isBlack(image, 680, y)) << y;
        ASSERT_FALSE(isBlack(image, 681, y == 67 ? 66 : y)) << y;
    }
}

TEST_F(EditorDrawingsTest, TraceFollowsTheHighByteOfEveryFortiethSample)
{
    quor::SampleImage &sound = window->engine().wavebuf;
    sound.setSlot(35, 32000);   // high byte 125
    sound.setSlot(75, -32000);  // high byte -125
    sound.setSlot(115, -1);     // high byte -1: just above the centre
    sound.setSlot(116, 32000);  // between two points: not drawn
    const QImage image = client();
    EXPECT_TRUE(isBlack(image, 3, 118));
    EXPECT_TRUE(isBlack(image, 4, 18));
    EXPECT_TRUE(isBlack(image, 5, 67));
    EXPECT_TRUE(isWhite(image, 5, 68));
    EXPECT_TRUE(isBlack(image, 6, 68));
    for (int y = 69; y <= 119; ++y)
        EXPECT_TRUE(isWhite(image, 6, y)) << y;
}

TEST_F(EditorDrawingsTest, EnvelopeGraphStartsAtThePitchOfTheFirstSample)
{
    const QImage image = client();
    // Frame from (378, 160) to (660, 262), right and bottom edges outside.
    EXPECT_TRUE(isBlack(image, 378, 160));
    EXPECT_TRUE(isBlack(image, 659, 261));
    EXPECT_TRUE(isBlack(image, 500, 261));
    EXPECT_FALSE(isBlack(image, 660, 200));
    EXPECT_FALSE(isBlack(image, 500, 262));

    // 260 - 0.08256032 * 720 = 200.56: the curve rises from (381, 260) to
    // (382, 200) and nothing lies above that point.
    EXPECT_TRUE(isBlack(image, 381, 260));
    EXPECT_TRUE(isBlack(image, 382, 200));
    for (int y = 161; y < 200; ++y)
        EXPECT_TRUE(isWhite(image, 382, y)) << y;
    // Points after the sixteenth pile up at x 652, none further right.
    for (int x = 653; x <= 658; ++x)
        for (int y = 161; y <= 260; ++y)
            ASSERT_TRUE(isWhite(image, x, y)) << x << "," << y;
}

TEST_F(EditorDrawingsTest, ConstantPitchDrawsAHorizontalLine)
{
    for (const char *name : {"TrackBar6", "TrackBar7", "TrackBar8"})
        child<QSlider>(name)->setValue(0);
    const QImage image = client();
    // a stays at 3.5: 260 - e^3.5 * 0.0024956 * 720 = 200.497.
    // The points piled up at x 652 add no length to the line, whose end
    // pixel may stay blank.
    for (int x = 382; x <= 651; ++x)
        ASSERT_TRUE(isBlack(image, x, 200)) << x;
    for (int x = 383; x <= 658; ++x) {
        ASSERT_TRUE(isWhite(image, x, 199)) << x;
        ASSERT_TRUE(isWhite(image, x, 201)) << x;
    }
}

TEST_F(EditorDrawingsTest, EnvelopeGraphFollowsAPitchSlider)
{
    child<QSlider>("TrackBar3")->setValue(0);
    const QImage image = client();
    // a starts at 4 - 0.001: 260 - e^3.999 * 0.0024956 * 720 = 161.9.
    EXPECT_TRUE(isBlack(image, 382, 161));
    EXPECT_TRUE(isWhite(image, 382, 200));
}

} // namespace
