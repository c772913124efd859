#pragma once

#include <QApplication>

#include <functional>

// The application object. An exception escaping any event handler is shown
// in the program's error box and the program goes on.
class QuorApplication : public QApplication {
    Q_OBJECT

public:
    using ErrorReporter = std::function<void(const QString &text)>;

    QuorApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Shows `message` the way an escaped error is shown.
    static void reportError(const QString &message);

    // Replaces what shows the error text (tests record it instead of
    // blocking on a modal box); an empty reporter restores the error box.
    static void setErrorReporter(ErrorReporter reporter);

    // The error box: critical icon, OK button, the application title.
    static void showErrorBox(const QString &text);

private:
    static ErrorReporter errorReporter_;
};
