/*
 * Paints the about picture from one kick rendered at the default control positions with a fixed
 * seed. The pitch curve comes from tables built for those same positions, so the waveform and the
 * curve belong to one sound. The background grid, the waveform, the curve and the titles are
 * painted in that order onto one 454 x 340 image. Each layer covers the one before it, and all
 * drawing in the band uses kSoundBand's coordinates.
 */
#include "about_picture.h"

#include "sound_path.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int kPictureWidth = 454;
constexpr int kPictureHeight = 340;
// Fixed, so the picture is the same on every start.
constexpr std::uint32_t kPictureSeed = 1;
// The picture shows the part of the kick that goes into a WAV file.
constexpr int kFileSamples = static_cast<int>(quor::kWavFileBytes / 2) - quor::kFirstRenderedSlot;

// A band 422 wide and 200 high, from y 92 to 292. This leaves 16 pixels at each side, the titles
// above it and the legend below it.
constexpr QRectF kSoundBand(16, 92, kPictureWidth - 32, 200);

std::unique_ptr<quor::PitchTables> startUpPitchTables()
{
    // Uses the same default positions that aboutPicture renders, so the curve describes the kick
    // the waveform shows.
    auto tables = std::make_unique<quor::PitchTables>();
    quor::calcfreq(quor::voiceParametersFor(quor::ControlPositions{}), *tables);
    return tables;
}

QFont pictureFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Sans Serif"));
    // The style hint lets Qt fall back to some sans-serif face when no font has this family name.
    // A pixel size keeps the text inside its fixed rectangles on any screen resolution.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void drawBackground(QPainter &painter)
{
    QLinearGradient sky(0, 0, 0, kPictureHeight);
    sky.setColorAt(0, QColor(18, 24, 58));
    sky.setColorAt(1, QColor(4, 6, 16));
    painter.fillRect(0, 0, kPictureWidth, kPictureHeight, sky);

    // Faint white lines at alpha 28: 11 vertical and 5 horizontal, so the band is cut into 10 by 4
    // cells. For example, line x = 5 sits at 16 + 422 * 5 / 10 = 227.
    painter.setPen(QPen(QColor(255, 255, 255, 28), 1));
    for (int x = 0; x <= 10; ++x) {
        const qreal gx = kSoundBand.left() + kSoundBand.width() * x / 10;
        painter.drawLine(QPointF(gx, kSoundBand.top()), QPointF(gx, kSoundBand.bottom()));
    }
    for (int y = 0; y <= 4; ++y) {
        const qreal gy = kSoundBand.top() + kSoundBand.height() * y / 4;
        painter.drawLine(QPointF(kSoundBand.left(), gy), QPointF(kSoundBand.right(), gy));
    }
}

// One vertical stroke per pixel column, from the column's lowest to its
// highest sample, so no peak is lost however many samples share a column.
void drawWaveform(QPainter &painter, const quor::SampleImage &wavebuf)
{
    const int columns = static_cast<int>(kSoundBand.width());
    const qreal centre = kSoundBand.center().y();
    // Full scale 32768 maps to half the band. A sample of 32767 reaches about 100 pixels above the
    // centre line at y 192.
    const qreal scale = kSoundBand.height() / 2 / 32768.0;

    painter.setPen(QPen(QColor(90, 220, 255), 1));
    for (int column = 0; column < columns; ++column) {
        // Integer division splits the samples evenly over the 422 columns: column c covers samples
        // K*c/422 up to, but not including, K*(c+1)/422. Here K is kFileSamples, counted from
        // kFirstRenderedSlot. A column that gets only one sample skips the inner loop.
        const int first = quor::kFirstRenderedSlot + kFileSamples * column / columns;
        const int last = quor::kFirstRenderedSlot + kFileSamples * (column + 1) / columns;
        int low = wavebuf.slot(static_cast<std::size_t>(first));
        int high = low;
        for (int p = first + 1; p < last; ++p) {
            low = std::min(low, wavebuf.slot(static_cast<std::size_t>(p)));
            high = std::max(high, wavebuf.slot(static_cast<std::size_t>(p)));
        }
        const qreal x = kSoundBand.left() + column + 0.5;
        // The y axis is inverted, so positive samples are drawn above the centre. The extra pixel
        // on the low end keeps a flat column visible as a one-pixel stroke.
        painter.drawLine(QPointF(x, centre - high * scale), QPointF(x, centre - low * scale + 1));
    }
}

// On the waveform's time axis (table entry n + 1 drives rendered sample n)
// and a logarithmic scale, where the envelope's segments are straight lines.
void drawPitchCurve(QPainter &painter, const quor::PitchTables &tables)
{
    // Entries 1 to kFileSamples, one for each sample drawn in the waveform.
    const auto first = tables.freqtab1.begin() + 1;
    const auto last = tables.freqtab1.begin() + 1 + kFileSamples;
    const auto [lowest, highest] = std::minmax_element(first, last);
    const double bottom = std::log(*lowest);
    // The floor keeps a constant pitch from dividing by zero; such a curve is drawn as a flat line
    // along the band's bottom.
    const double range = std::max(std::log(*highest) - bottom, 1e-6);

    const int points = static_cast<int>(kSoundBand.width());
    QPainterPath curve;
    for (int point = 0; point <= points; ++point) {
        // 423 points, from 0 to 422, map onto entries 1 to kFileSamples. Point 422 gives 1 + (K -
        // 1) = K, the last entry. The lowest pitch lands on y 292 and the highest on y 92.
        const int entry = 1 + (kFileSamples - 1) * point / points;
        const double height = (std::log(tables.freqtab1[static_cast<std::size_t>(entry)]) - bottom) / range;
        const QPointF at(kSoundBand.left() + point, kSoundBand.bottom() - height * kSoundBand.height());
        if (point == 0)
            curve.moveTo(at);
        else
            curve.lineTo(at);
    }
    // No brush, so the open path is stroked but never filled.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 160, 40), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(curve);
}

void drawTitles(QPainter &painter)
{
    painter.setPen(QColor(240, 244, 255));
    painter.setFont(pictureFont(34, true));
    painter.drawText(QRectF(0, 14, kPictureWidth, 44), Qt::AlignCenter, QStringLiteral("QUOR ZODADODA"));
    painter.setPen(QColor(170, 184, 230));
    painter.setFont(pictureFont(14, false));
    painter.drawText(QRectF(0, 58, kPictureWidth, 22), Qt::AlignCenter, QStringLiteral("kick-drum synthesizer  V2.0"));

    painter.setFont(pictureFont(12, false));
    // The two legend words take the colours of the waveform and the curve, so they label them.
    painter.setPen(QColor(90, 220, 255));
    painter.drawText(QRectF(kSoundBand.left(), kSoundBand.bottom() + 10, 200, 18), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("waveform"));
    painter.setPen(QColor(255, 160, 40));
    painter.drawText(QRectF(kSoundBand.right() - 200, kSoundBand.bottom() + 10, 200, 18),
                     Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("pitch"));
}

} // namespace

QImage aboutPicture()
{
    // Seed 1 and a click count of 0, so the picture is the same on every start.
    const auto kick = quor::renderPlay(quor::ControlPositions{}, kPictureSeed, 0);

    QImage picture(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    drawBackground(painter);
    drawWaveform(painter, kick->image);
    drawPitchCurve(painter, *startUpPitchTables());
    drawTitles(painter);
    return picture;
}
