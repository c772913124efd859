#pragma once

#include <QApplication>

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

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

// Wraps a handler so that an error it raises is shown in the error box right
// there: an exception must not unwind through Qt's own code, which is not
// built for it (notify() stays as the last resort).
template <typename Handler>
auto reportingErrors(Handler handler)
{
    return [handler](auto &&...args) {
        try {
            // Signals may carry arguments the handler does not take.
            if constexpr (std::is_invocable_v<Handler, decltype(args)...>)
                handler(std::forward<decltype(args)>(args)...);
            else
                handler();
        } catch (const std::exception &error) {
            QuorApplication::reportError(QString::fromUtf8(error.what()));
        }
    };
}
