// The yardstick for the editor's start-up: the least a Qt 6 Widgets program
// does to show a window, started and ended the same way (see
// bench/window_start_time.sh).
#include "exit_when_shown.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(689, 449);
    window.show();
    exitWhenShownIfAsked(window);
    return QApplication::exec();
}
