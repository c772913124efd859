#pragma once

#include <QWidget>

class QKeyEvent;

// What the help and about windows share: a separate tool window above the
// others, created hidden, which its exit button, Escape or Enter hides.
class InfoWindow : public QWidget {
    Q_OBJECT

public:
    explicit InfoWindow(QWidget *parent = nullptr);

protected:
    // Reached from wherever the focus is in the window: neither the read-only
    // text nor a button outside a dialog takes these keys.
    void keyPressEvent(QKeyEvent *event) override;
};
