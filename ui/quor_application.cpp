/*
 * Sets the application's identity and routes any std::exception escaping event delivery to one
 * error display, which tests can swap for a recorder through setErrorReporter.
 */
#include "quor_application.h"

#include "error_text.h"

#include <QMessageBox>

#include <exception>
#include <utility>

QuorApplication::ErrorReporter QuorApplication::errorReporter_;

QuorApplication::QuorApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    // The application's name, not its display name: Qt would append a display
    // name to every window title.
    setApplicationName(QStringLiteral("QUOR Zazerozu V2.0"));
    setDesktopFileName(QStringLiteral("quor"));
}

bool QuorApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        reportError(QString::fromUtf8(error.what()));
        // Returning true marks the event as handled, so the program goes on after the error is
        // shown.
        return true;
    }
}

void QuorApplication::reportError(const QString &message)
{
    const QString text = errorBoxText(message);
    // An empty std::function tests false, so with no reporter set the modal box is used.
    if (errorReporter_)
        errorReporter_(text);
    else
        showErrorBox(text);
}

void QuorApplication::setErrorReporter(ErrorReporter reporter) { errorReporter_ = std::move(reporter); }

void QuorApplication::showErrorBox(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, applicationName(), text, QMessageBox::Ok, activeWindow());
    box.exec();
}
