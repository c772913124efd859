#pragma once

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <unistd.h>

// For the start-up benchmarks: with QUOR_EXIT_WHEN_SHOWN set, the program
// ends when `window` is first exposed (mapped), so the time from launch to
// exit is its start-up time (bench/window_start_time.sh). A number of
// milliseconds as its value keeps the program that long after the map first,
// so its memory can be read once it has settled (bench/window_memory.sh);
// any other value ends it at once.
// Header-only, so a program that links nothing but Qt can start the same
// way. Call after show().
inline void exitWhenShownIfAsked(QWidget &window)
{
    class ExitOnExpose : public QObject {
    public:
        ExitOnExpose(int delayMs, QObject *parent) : QObject(parent), delayMs_(delayMs) {}
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() != QEvent::Expose)
                return false;
            if (delayMs_ <= 0)
                _exit(0);
            QTimer::singleShot(delayMs_, [] { _exit(0); });
            watched->removeEventFilter(this); // the first expose counts
            return false;
        }

    private:
        int delayMs_;
    };
    if (qEnvironmentVariableIsSet("QUOR_EXIT_WHEN_SHOWN") && window.windowHandle())
        window.windowHandle()->installEventFilter(
            new ExitOnExpose(qEnvironmentVariableIntValue("QUOR_EXIT_WHEN_SHOWN"), window.windowHandle()));
}
