#include "window_embedding.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

namespace {

// Takes the X keyboard focus at a click, as a top-level window gets it from
// the window manager. At every click: Qt may already count the window active
// while the X focus is on the host's window, keys reaching it only while the
// pointer lies over it.
class FocusOnClick final : public QObject {
public:
    explicit FocusOnClick(QWindow &window) : QObject(&window), window_(window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            if (auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
                xcb_connection_t *connection = x11->connection();
                xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(window_.winId()),
                                    XCB_CURRENT_TIME);
                xcb_flush(connection);
            }
        return false;
    }

private:
    QWindow &window_;
};

} // namespace

std::unique_ptr<QWindow> embedInto(QWidget &window, WId parent)
{
    std::unique_ptr<QWindow> host(QWindow::fromWinId(parent));
    if (!host)
        return nullptr;
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.setWindowState(Qt::WindowNoState);
    // Made at its place and size: the X window keeps what it was made with.
    window.move(0, 0);
    window.adjustSize();
    window.winId(); // makes the native window, to be moved into the host's
    window.windowHandle()->setParent(host.get());
    new FocusOnClick(*window.windowHandle());
    return host;
}
