#pragma once

#include "editor_channel.h"
#include "editor_window.h"
#include "host_link.h"

#include <memory>

// A plugin's editor: the editor window, playing through its plugin and
// following the host, over the channel `socket` (taken over). The
// application quits when the plugin closes its end.
class PluginWindow {
public:
    explicit PluginWindow(int socket);

    EditorWindow &window() { return *window_; }
    HostLink &link() { return *link_; }

private:
    quor::link::EditorChannel channel_;
    std::unique_ptr<EditorWindow> window_;
    std::unique_ptr<HostLink> link_;
};
