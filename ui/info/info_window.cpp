/*
 * Shared base of the info windows: a tool window kept on top, which Escape, Return or keypad Enter
 * hides.
 */
#include "info_window.h"

#include <QKeyEvent>

InfoWindow::InfoWindow(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {}

void InfoWindow::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        hide();
        break;
    default:
        // Any other key gets the default handling.
        QWidget::keyPressEvent(event);
    }
}
