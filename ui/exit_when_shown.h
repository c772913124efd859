#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>

#include <unistd.h>

// For bench/window_start_time.sh: with QUOR_EXIT_WHEN_SHOWN set, the program
// ends the moment `window` is first exposed (mapped), so the time from launch
// to exit is its start-up time. Header-only, so a program that links nothing
// but Qt can start the same way. Call after show().
inline void exitWhenShownIfAsked(QWidget &window)
{
    class ExitOnExpose : public QObject {
    public:
        using QObject::QObject;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Expose)
                _exit(0);
            return false;
        }
    };
    if (qEnvironmentVariableIsSet("QUOR_EXIT_WHEN_SHOWN") && window.windowHandle())
        window.windowHandle()->installEventFilter(new ExitOnExpose(window.windowHandle()));
}
