/*
 * Watches every event in the application through a filter. At the first one of the listed kinds,
 * it removes itself and runs the stored function.
 */
#include "first_input.h"

#include <QCoreApplication>
#include <QEvent>

#include <utility>

FirstInput::FirstInput(std::function<void()> onFirstInput, QObject *parent)
    : QObject(parent), onFirstInput_(std::move(onFirstInput))
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool FirstInput::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
        QCoreApplication::instance()->removeEventFilter(this);
        // The member is emptied before the call, so the function runs only once.
        std::exchange(onFirstInput_, {})();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
