#pragma once

#include <functional>

// Once anything can be read from `fd` (where the executable's signal
// handlers write), runs `exitCommand` - the window's Exit, if there is a
// window yet - and leaves every event loop, a modal dialog's included.
// Needs the application object.
void endOnSignal(int fd, std::function<void()> exitCommand);
