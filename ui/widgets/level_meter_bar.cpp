#include "level_meter_bar.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionProgressBar>
#include <QStylePainter>

LevelMeterBar::LevelMeterBar(int maximum, QWidget *parent) : QProgressBar(parent)
{
    setOrientation(Qt::Vertical);
    setRange(0, maximum);
    setValue(0);
    setTextVisible(false);
    // Every drawing covers the whole bar, background included. Filling the
    // background tells the window so (the style takes back an opaque-paint
    // attribute when it polishes a progress bar), and it repaints the bar
    // without the widgets behind it.
    setAutoFillBackground(true);
}

void LevelMeterBar::setLevel(int level)
{
    if (level == 0)
        drawings_.clear();
    // The progress bar would paint itself at once, in the middle of the
    // caller's work; painting with the rest of the window's next update
    // costs the caller nothing and draws the same bar.
    setUpdatesEnabled(false);
    setValue(level);
    setUpdatesEnabled(true);
}

void LevelMeterBar::paintEvent(QPaintEvent *)
{
    QPainter(this).drawImage(0, 0, drawing());
}

void LevelMeterBar::changeEvent(QEvent *event)
{
    // A new style, palette, font or state may draw every level differently.
    drawings_.clear();
    QProgressBar::changeEvent(event);
}

void LevelMeterBar::resizeEvent(QResizeEvent *event)
{
    drawings_.clear();
    QProgressBar::resizeEvent(event);
}

// The state as initStyleOption() gives it to the style, without the text it
// also formats.
LevelMeterBar::DrawingKey LevelMeterBar::currentKey() const
{
    QStyleOption option;
    option.initFrom(this);
    return {value(), option.state};
}

QImage LevelMeterBar::drawing()
{
    if (devicePixelRatioF() != drawingsRatio_) {
        drawings_.clear();
        drawingsRatio_ = devicePixelRatioF();
    }
    const DrawingKey key = currentKey();
    if (const auto known = drawings_.find(key); known != drawings_.end())
        return known->second;
    if (drawings_.size() >= kMaxDrawings)
        drawings_.clear();
    return drawings_.emplace(key, drawWithStyle()).first->second;
}

// What QProgressBar paints, on top of what the window shows behind the bar:
// its background, as the widgets between draw nothing under the bar.
QImage LevelMeterBar::drawWithStyle()
{
    const qreal ratio = devicePixelRatioF();
    QImage image(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);

    QStylePainter painter(&image, this);
    const QWidget &window = *this->window();
    painter.setBrushOrigin(-mapTo(&window, QPoint(0, 0)));
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), window.palette().brush(QPalette::Window));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setBrushOrigin(0, 0);

    // The pen, background and font the widget's own painter starts with.
    painter.setPen(QPen(palette().brush(foregroundRole()), 1));
    painter.setBackground(palette().brush(backgroundRole()));
    painter.setFont(font());
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_ProgressBar, option);
    return image;
}
