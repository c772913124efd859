#pragma once

#include <QImage>
#include <QProgressBar>
#include <QStyle>

#include <cstddef>
#include <map>
#include <utility>

// A level meter's bar: a vertical progress bar from 0 to a maximum, without
// text, whose value jumps to and fro many times a second, as when it follows
// a sound that repeats. The style draws each level once; the bar keeps the
// drawings and repaints from them. The drawings include the window's
// background under the bar, so the bar repaints without the widgets behind
// it. Its range, orientation and text stay as the constructor sets them.
class LevelMeterBar : public QProgressBar {
    Q_OBJECT

public:
    // The most drawings kept; a sound repeating with the same timing comes
    // back to a few dozen levels.
    static constexpr std::size_t kMaxDrawings = 64;

    LevelMeterBar(int maximum, QWidget *parent);

    // Sets the value without painting now: the bar repaints with the
    // window's next update. At 0 the bar is at rest and lets its drawings go.
    void setLevel(int level);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // A value and the state the style sees it in (window active, mouse over).
    using DrawingKey = std::pair<int, QStyle::State>;

    DrawingKey currentKey() const;
    // The drawing of the current value, from the style on first use.
    QImage drawing();
    QImage drawWithStyle();

    std::map<DrawingKey, QImage> drawings_;
    qreal drawingsRatio_ = 0; // the device pixel ratio they were drawn at
};
