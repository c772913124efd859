#pragma once

#include <lilv/lilv.h>
#include <lv2/ui/ui.h>
#include "urid_table.h"

#include <lv2/urid/urid.h>

#include <cstdarg>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace quor::plugin {

// Opens the bundle's window as an LV2 host does: the UI the plugin's Turtle
// names, loaded from its binary and given an X11 parent window, the idle
// interface and the resize and touch features; what the UI writes to the
// plugin's ports and asks of the host is kept for the caller to read.
// Throws std::runtime_error when the bundle has no such UI.
class Lv2UiHost {
public:
    struct Write {
        std::uint32_t port;
        std::uint32_t format; // 0 for a float, else the atom transfer's URID
        std::vector<std::uint8_t> bytes;
    };
    struct Touch {
        std::uint32_t port;
        bool grabbed;
    };

    // The build's bundle, or a copy of it elsewhere.
    explicit Lv2UiHost(const std::string &bundleDir = QUOR_LV2_BUNDLE_DIR);
    ~Lv2UiHost();
    Lv2UiHost(const Lv2UiHost &) = delete;
    Lv2UiHost &operator=(const Lv2UiHost &) = delete;

    // False when the UI refused to open; the host's log says why.
    bool open(unsigned long parentWindow);
    void close();
    unsigned long widget() const { return reinterpret_cast<unsigned long>(widget_); }

    void portEvent(std::uint32_t port, float value);
    // One idle call; false once the UI asks to be closed.
    bool idle();

    LV2_URID urid(const char *uri);
    const std::vector<Write> &writes() const { return writes_; }
    const std::vector<Touch> &touches() const { return touches_; }
    const std::vector<std::string> &logged() const { return logged_; }
    // Every size the UI asked for, in order; the last is the one it has.
    const std::vector<std::pair<int, int>> &sizesAsked() const { return sizesAsked_; }
    int width() const { return sizesAsked_.empty() ? 0 : sizesAsked_.back().first; }
    int height() const { return sizesAsked_.empty() ? 0 : sizesAsked_.back().second; }

private:
    static void write(LV2UI_Controller controller, std::uint32_t port, std::uint32_t size, std::uint32_t format,
                      const void *buffer);
    static int resize(LV2UI_Feature_Handle handle, int width, int height);
    static void touch(LV2UI_Feature_Handle handle, std::uint32_t port, bool grabbed);
    static int logPrintf(void *handle, LV2_URID type, const char *format, ...);
    static int logVprintf(void *handle, LV2_URID type, const char *format, va_list args);

    LilvWorld *world_ = nullptr;
    void *library_ = nullptr;
    const LV2UI_Descriptor *descriptor_ = nullptr;
    const LV2UI_Idle_Interface *idle_ = nullptr;
    std::string bundlePath_;
    LV2UI_Handle handle_ = nullptr;
    LV2UI_Widget widget_ = nullptr;

    UridTable urids_;
    LV2UI_Resize resize_{this, resize};
    LV2UI_Touch touch_{this, touch};
    std::vector<Write> writes_;
    std::vector<Touch> touches_;
    std::vector<std::string> logged_;
    std::vector<std::pair<int, int>> sizesAsked_;
};

} // namespace quor::plugin
