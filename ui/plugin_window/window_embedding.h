#pragma once

#include <QWindow>

#include <memory>

class QWidget;

// Puts `window` inside the X11 window `parent` of another program (a plugin
// host's), frameless at its top-left corner. Returns that window, which
// must outlive `window`'s own; nothing when the platform cannot hold
// windows of other programs.
//
// A window inside another program's window is never given the keyboard by
// the window manager, and Qt leaves that to an XEmbed host: a click into it
// takes the keyboard focus here.
std::unique_ptr<QWindow> embedInto(QWidget &window, WId parent);
