#include "canvas_drawings.h"

#include "pitch_tables.h"
#include "sample_image.h"

#include <QPainter>
#include <QPolygon>

namespace {

void drawBox(QPainter &painter, int left, int top, int right, int bottom)
{
    // A stroked QRect covers one pixel more than its size on each axis.
    painter.drawRect(left, top, right - left - 1, bottom - top - 1);
}

// Waveform: one point per 40 slots, the high byte at 0.4 pixel per unit.
constexpr int kWaveLeft = 2, kWaveTop = 10, kWaveRightMargin = 8, kWaveBottom = 133;
constexpr int kTraceCentre = 68;
constexpr int kZeroLine = 67;
constexpr double kPixelsPerHighByte = 0.4;
constexpr std::size_t kSlotsPerPoint = 40;
constexpr std::size_t kTraceEndSlot = quor::kWavFileBytes / 2;

// Envelope: 720 pixels per radian of phase increment above the baseline,
// one point per 1,000 entries, 18 pixels apart while they fit.
constexpr int kBaseline = 260;
constexpr double kPixelsPerIncrement = 720;
constexpr int kEntriesPerPoint = 1000;
constexpr int kPointSpacing = 18;
constexpr int kCurveStartX = 381;
constexpr int kBoxLeft = 378, kBoxTop = 160, kBoxRight = 660, kBoxBottom = 262;

} // namespace

void drawWaveform(QPainter &painter, const quor::SampleImage &image, int windowWidth)
{
    drawBox(painter, kWaveLeft, kWaveTop, windowWidth - kWaveRightMargin, kWaveBottom);
    painter.drawLine(kWaveLeft, kZeroLine, windowWidth, kZeroLine);

    QPolygon trace;
    trace << QPoint(kWaveLeft, kZeroLine);
    int x = 3;
    for (std::size_t slot = quor::kFirstRenderedSlot; slot < kTraceEndSlot; slot += kSlotsPerPoint, ++x) {
        const int highByte = image.slot(slot) >> 8;
        trace << QPoint(x, static_cast<int>(highByte * kPixelsPerHighByte + kTraceCentre));
    }
    painter.drawPolyline(trace);
}

const EnvelopeGraphEntries &envelopeGraphEntries()
{
    static const EnvelopeGraphEntries entries = [] {
        EnvelopeGraphEntries e{};
        for (int point = 0; point < kEnvelopeGraphPoints; ++point)
            e[static_cast<std::size_t>(point)] = 1 + point * kEntriesPerPoint;
        return e;
    }();
    return entries;
}

EnvelopeGraphValues envelopeGraphValues(const quor::VoiceParameters &parameters)
{
    EnvelopeGraphValues values{};
    quor::freqtab1Entries(parameters, envelopeGraphEntries(), values);
    return values;
}

void drawEnvelopeGraph(QPainter &painter, const EnvelopeGraphValues &values)
{
    drawBox(painter, kBoxLeft, kBoxTop, kBoxRight, kBoxBottom);

    // A kick tuned far up runs over the top: the box shows the part of the
    // curve within its reach, and the readout tells where it settles.
    painter.save();
    painter.setClipRect(QRect(QPoint(kBoxLeft + 1, kBoxTop + 1), QPoint(kBoxRight - 2, kBoxBottom - 2)));
    QPolygon curve;
    curve << QPoint(kCurveStartX, kBaseline);
    int x = 0;
    for (const float value : values) {
        // A float times 720 is exact in a double, so is the difference.
        const double y = kBaseline - static_cast<double>(value) * kPixelsPerIncrement;
        curve << QPoint(kCurveStartX + 1 + x, static_cast<int>(y));
        if (kCurveStartX + x + kPointSpacing <= kBoxRight)
            x += kPointSpacing;
    }
    painter.drawPolyline(curve);
    painter.restore();
}

QRect waveformArea(int windowWidth)
{
    return QRect(QPoint(kWaveLeft, kWaveTop), QPoint(windowWidth - kWaveRightMargin - 1, kWaveBottom - 1));
}

QRect envelopeGraphArea() { return QRect(QPoint(kBoxLeft, kBoxTop), QPoint(kBoxRight - 1, kBoxBottom - 1)); }
