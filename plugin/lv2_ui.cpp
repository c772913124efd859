// The LV2 window: a small X11 UI that holds no Qt. It makes a plain child
// window in the host's and starts the editor process embedded into it; the
// host sizes, maps and forwards keys to that child from the first moment,
// before the editor has a window of its own.
#include "editor_process.h"
#include "editor_session.h"
#include "plugin_description.h"
#include "port_positions.h"
#include "shipped_file.h"

#include <X11/Xlib.h>
#include <lv2/atom/atom.h>
#include <lv2/log/log.h>
#include <lv2/log/logger.h>
#include <lv2/midi/midi.h>
#include <lv2/options/options.h>
#include <lv2/ui/ui.h>
#include <lv2/urid/urid.h>

#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <stdexcept>

#ifndef QUOR_EDITOR_INSTALLED_DIR
#error "QUOR_EDITOR_INSTALLED_DIR must be defined by the build"
#endif

namespace {

namespace link = quor::link;
namespace plugin = quor::plugin;

// The size the child has until the editor tells its own: smaller than the
// editor at any scale, as a host may grow its window to the editor's size
// but never shrink it (Ardour's would keep a bare strip under the editor).
constexpr unsigned kStartWidth = 320;
constexpr unsigned kStartHeight = 240;

const LV2_Feature *findFeature(const LV2_Feature *const *features, const char *uri)
{
    for (; features && *features; ++features)
        if (std::strcmp((*features)->URI, uri) == 0)
            return *features;
    return nullptr;
}

template <typename Data> Data *featureData(const LV2_Feature *const *features, const char *uri)
{
    const LV2_Feature *feature = findFeature(features, uri);
    return feature ? static_cast<Data *>(feature->data) : nullptr;
}

// The host's scale for its plugins' windows, where it gives one.
double hostScale(const LV2_Feature *const *features, LV2_URID_Map &map)
{
    const auto *options = featureData<const LV2_Options_Option>(features, LV2_OPTIONS__options);
    const LV2_URID scaleFactor = map.map(map.handle, LV2_UI__scaleFactor);
    const LV2_URID floatType = map.map(map.handle, LV2_ATOM__Float);
    for (; options && options->key != 0; ++options)
        if (options->key == scaleFactor && options->type == floatType && options->size == sizeof(float))
            return *static_cast<const float *>(options->value);
    return 1.0;
}

// The plain child window the editor embeds into, on a display connection
// of its own.
class ChildWindow {
public:
    explicit ChildWindow(Window parent)
    {
        display_ = XOpenDisplay(nullptr);
        if (!display_)
            throw std::runtime_error("cannot open the X display");
        window_ = XCreateSimpleWindow(display_, parent, 0, 0, kStartWidth, kStartHeight, 0, 0,
                                      BlackPixel(display_, DefaultScreen(display_)));
        XMapWindow(display_, window_);
        XSync(display_, False);
    }
    ~ChildWindow()
    {
        XDestroyWindow(display_, window_);
        XCloseDisplay(display_);
    }
    ChildWindow(const ChildWindow &) = delete;
    ChildWindow &operator=(const ChildWindow &) = delete;

    Window id() const { return window_; }
    void resize(int width, int height)
    {
        XResizeWindow(display_, window_, static_cast<unsigned>(width), static_cast<unsigned>(height));
        XFlush(display_);
    }

private:
    Display *display_ = nullptr;
    Window window_ = 0;
};

class QuorUi final : public link::EditorRequests {
public:
    QuorUi(Window parent, LV2_URID_Map &map, LV2UI_Write_Function write, LV2UI_Controller controller,
           const LV2_Feature *const *features)
        : write_(write), controller_(controller),
          resize_(featureData<const LV2UI_Resize>(features, LV2_UI__resize)),
          touch_(featureData<const LV2UI_Touch>(features, LV2_UI__touch)),
          eventTransfer_(map.map(map.handle, LV2_ATOM__eventTransfer)),
          midiEvent_(map.map(map.handle, LV2_MIDI__MidiEvent)), child_(parent),
          process_(shippedFilePath(link::kEditorProgramName, QUOR_EDITOR_INSTALLED_DIR), child_.id(),
                   link::editorScalePercent(hostScale(features, map))),
          session_(process_.channel(), *this)
    {
        if (resize_)
            resize_->ui_resize(resize_->handle, kStartWidth, kStartHeight);
    }

    Window widget() const { return child_.id(); }

    void portEvent(std::uint32_t port, std::uint32_t size, std::uint32_t format, const void *buffer)
    {
        const bool control = port >= plugin::kFirstControlPort && port <= plugin::kNoteTrackingPort;
        if (control && format == 0 && size == sizeof(float))
            session_.hostMoved(static_cast<int>(port - plugin::kFirstControlPort),
                               plugin::positionOfPortValue(port, *static_cast<const float *>(buffer)));
    }

    // Nonzero asks the host to close the window: the editor has gone.
    int idle() { return session_.idle() ? 0 : 1; }

    void editorMoved(int parameter, int position) override
    {
        const float value = static_cast<float>(position);
        write_(controller_, portOf(parameter), sizeof value, 0, &value);
    }

    void editorHeld(int parameter, bool held) override
    {
        if (touch_)
            touch_->touch(touch_->handle, portOf(parameter), held);
    }

    // A note-on into the instrument's MIDI input, in the host's stream.
    void editorPlays(int note, int velocity) override
    {
        struct {
            LV2_Atom atom;
            std::uint8_t bytes[3];
        } event{{3, midiEvent_}, {LV2_MIDI_MSG_NOTE_ON, static_cast<std::uint8_t>(note),
                                  static_cast<std::uint8_t>(velocity)}};
        write_(controller_, plugin::kMidiInPort, sizeof event.atom + sizeof event.bytes, eventTransfer_, &event);
    }

    void editorResized(int width, int height) override
    {
        child_.resize(width, height);
        if (resize_)
            resize_->ui_resize(resize_->handle, width, height);
    }

private:
    static std::uint32_t portOf(int parameter) { return plugin::kFirstControlPort + static_cast<std::uint32_t>(parameter); }

    LV2UI_Write_Function write_;
    LV2UI_Controller controller_;
    const LV2UI_Resize *resize_;
    const LV2UI_Touch *touch_;
    LV2_URID eventTransfer_;
    LV2_URID midiEvent_;
    ChildWindow child_;
    link::EditorProcess process_;
    link::EditorSession session_;
};

QuorUi *self(LV2UI_Handle handle) { return static_cast<QuorUi *>(handle); }

LV2UI_Handle instantiate(const LV2UI_Descriptor *, const char *, const char *, LV2UI_Write_Function write,
                         LV2UI_Controller controller, LV2UI_Widget *widget, const LV2_Feature *const *features)
{
    auto *map = featureData<LV2_URID_Map>(features, LV2_URID__map);
    LV2_Log_Logger logger{};
    lv2_log_logger_init(&logger, map, featureData<LV2_Log_Log>(features, LV2_LOG__log));
    const LV2_Feature *parent = findFeature(features, LV2_UI__parent);
    if (!map || !parent) {
        lv2_log_error(&logger, "Quor: cannot open the window: the host gives no %s\n",
                      map ? "parent window" : "URID map");
        return nullptr;
    }
    try {
        auto *ui = new QuorUi(reinterpret_cast<Window>(parent->data), *map, write, controller, features);
        *widget = reinterpret_cast<LV2UI_Widget>(ui->widget());
        return ui;
    } catch (const std::exception &e) {
        lv2_log_error(&logger, "Quor: cannot open the window: %s\n", e.what());
    } catch (...) {
    }
    return nullptr;
}

void cleanup(LV2UI_Handle handle) { delete self(handle); }

void portEvent(LV2UI_Handle handle, std::uint32_t port, std::uint32_t size, std::uint32_t format, const void *buffer)
{
    self(handle)->portEvent(port, size, format, buffer);
}

int idle(LV2UI_Handle handle) { return self(handle)->idle(); }

const void *extensionData(const char *uri)
{
    static const LV2UI_Idle_Interface idleInterface{idle};
    return std::strcmp(uri, LV2_UI__idleInterface) == 0 ? &idleInterface : nullptr;
}

// kUiUri views a string literal, so its data() ends in a NUL.
const LV2UI_Descriptor descriptor{plugin::kUiUri.data(), instantiate, cleanup, portEvent, extensionData};

} // namespace

LV2_SYMBOL_EXPORT const LV2UI_Descriptor *lv2ui_descriptor(uint32_t index) { return index == 0 ? &descriptor : nullptr; }
