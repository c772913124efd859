#pragma once

#include <QObject>

#include <functional>

// Calls a function once, at the user's first input anywhere in the
// application: the pointer moving or entering, a button or a key pressed.
// Work a command will soon need can start then, while the hand is still on
// its way to the command, instead of holding up the window's start.
class FirstInput final : public QObject {
public:
    FirstInput(std::function<void()> onFirstInput, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> onFirstInput_;
};
