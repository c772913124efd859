/*
 * Turns data arriving on a descriptor into an orderly shutdown. A notifier owned by the
 * application object watches `fd`; its handler drains the descriptor, runs the caller's exit
 * command, then leaves the event loop.
 */
#include "end_on_signal.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <unistd.h>
#include <utility>

void endOnSignal(int fd, std::function<void()> exitCommand)
{
    auto *notifier = new QSocketNotifier(fd, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                     [notifier, fd, exitCommand = std::move(exitCommand)] {
                         // Disabled first, so bytes that arrive later cannot run the exit command
                         // again.
                         notifier->setEnabled(false);
                         char drained[16];
                         while (::read(fd, drained, sizeof drained) > 0) {
                         }
                         exitCommand();
                         // Closing the window does not end a modal dialog's loop.
                         QCoreApplication::exit(0);
                     });
}
