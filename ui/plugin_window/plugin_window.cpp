#include "plugin_window.h"

#include "host_sound.h"

#include <QCoreApplication>

PluginWindow::PluginWindow(int socket)
    : channel_(socket), window_(std::make_unique<EditorWindow>(std::make_unique<HostSound>(channel_))),
      link_(std::make_unique<HostLink>(channel_, *window_))
{
    window_->leaveClosingToHost();
    // exit(), not quit(): it also ends a modal dialog's loop.
    QObject::connect(link_.get(), &HostLink::channelClosed, [] { QCoreApplication::exit(0); });
}
