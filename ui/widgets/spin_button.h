#pragma once

#include <QWidget>

class QTimer;

// A pair of arrow buttons stacked in one small widget. The upper half raises
// upClick and the lower half downClick when the left button is released
// inside the half it went down in; while held inside, the click repeats
// 400 ms after the press and then every 100 ms. It never takes the focus.
class SpinButton : public QWidget {
    Q_OBJECT

public:
    explicit SpinButton(QWidget *parent = nullptr);

signals:
    void upClick();
    void downClick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    enum class Half { None, Up, Down };

    Half halfAt(QPoint pos) const;
    QRect halfRect(Half half) const;
    void paintHalf(QPainter &painter, Half half) const;
    void repeatClick();
    void click(Half half);

    Half pressed_ = Half::None; // where the left button went down
    bool inside_ = false;       // the mouse is still over that half
    QTimer *repeatTimer_;
};
