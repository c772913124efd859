/*
 * Loads the plugin's X11 UI straight from its shared library and plays the host's side for it. The
 * constructor finds the UI through lilv, dlopens its binary and takes its descriptor and idle
 * interface. open() instantiates the UI into a parent window with the host features, and close()
 * tears it down; the destructor also calls close(). Calls from the UI arrive in static callbacks
 * that get this object from their handle and record writes, touches, resize requests and log lines
 * for a test to read.
 */
#include "lv2_ui_host.h"

#include "plugin_description.h"

#include <lv2/log/log.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <stdexcept>

namespace quor::plugin {

Lv2UiHost::Lv2UiHost(const std::string &bundleDir) : world_(lilv_world_new())
{
    LilvNode *bundle = lilv_new_file_uri(world_, nullptr, bundleDir.c_str());
    lilv_world_load_bundle(world_, bundle);
    lilv_node_free(bundle);
    LilvNode *pluginUri = lilv_new_uri(world_, std::string(kUri).c_str());
    const LilvPlugin *plugin = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world_), pluginUri);
    lilv_node_free(pluginUri);
    // Each lookup below is skipped once an earlier one is null, so a missing plugin or UI ends as
    // an empty binary path.
    LilvUIs *uis = plugin ? lilv_plugin_get_uis(plugin) : nullptr;
    LilvNode *uiUri = lilv_new_uri(world_, std::string(kUiUri).c_str());
    const LilvUI *ui = uis ? lilv_uis_get_by_uri(uis, uiUri) : nullptr;
    lilv_node_free(uiUri);
    LilvNode *x11 = lilv_new_uri(world_, LV2_UI__X11UI);
    std::string binary;
    // Only an X11 UI is accepted; any other kind of UI under this URI counts as none.
    if (ui && lilv_ui_is_a(ui, x11)) {
        char *path = lilv_file_uri_parse(lilv_node_as_uri(lilv_ui_get_binary_uri(ui)), nullptr);
        binary = path;
        lilv_free(path);
        char *bundlePath = lilv_file_uri_parse(lilv_node_as_uri(lilv_ui_get_bundle_uri(ui)), nullptr);
        bundlePath_ = bundlePath;
        lilv_free(bundlePath);
    }
    lilv_node_free(x11);
    if (uis)
        lilv_uis_free(uis);
    // The world is freed before each throw because the destructor does not run for a failed
    // constructor.
    if (binary.empty()) {
        lilv_world_free(world_);
        throw std::runtime_error("no X11 UI " + std::string(kUiUri) + " in " + bundleDir);
    }
    // RTLD_NOW resolves every symbol at load, so a UI with unresolved symbols fails here instead
    // of on its first call.
    library_ = dlopen(binary.c_str(), RTLD_NOW | RTLD_LOCAL);
    auto *entry = library_ ? reinterpret_cast<LV2UI_DescriptorFunction>(dlsym(library_, "lv2ui_descriptor")) : nullptr;
    // Index 0 is the first UI that the binary describes.
    descriptor_ = entry ? entry(0) : nullptr;
    if (!descriptor_) {
        if (library_)
            dlclose(library_);
        lilv_world_free(world_);
        throw std::runtime_error("no UI descriptor in " + binary);
    }
    if (descriptor_->extension_data)
        idle_ = static_cast<const LV2UI_Idle_Interface *>(descriptor_->extension_data(LV2_UI__idleInterface));
}

Lv2UiHost::~Lv2UiHost()
{
    close();
    dlclose(library_);
    lilv_world_free(world_);
}

bool Lv2UiHost::open(unsigned long parentWindow)
{
    // The log feature is built anew for each open and points at this host.
    LV2_Log_Log log{this, logPrintf, logVprintf};
    const LV2_Feature mapFeature{LV2_URID__map, urids_.feature()};
    // The parent is passed as the X11 window ID cast to a pointer.
    const LV2_Feature parentFeature{LV2_UI__parent, reinterpret_cast<void *>(parentWindow)};
    const LV2_Feature idleFeature{LV2_UI__idleInterface, nullptr};
    const LV2_Feature resizeFeature{LV2_UI__resize, &resize_};
    const LV2_Feature touchFeature{LV2_UI__touch, &touch_};
    const LV2_Feature logFeature{LV2_LOG__log, &log};
    const LV2_Feature *features[] = {&mapFeature,    &parentFeature, &idleFeature, &resizeFeature,
                                     &touchFeature, &logFeature,    nullptr};
    handle_ = descriptor_->instantiate(descriptor_, std::string(kUri).c_str(), bundlePath_.c_str(), write, this,
                                       &widget_, features);
    return handle_ != nullptr;
}

void Lv2UiHost::close()
{
    if (handle_)
        descriptor_->cleanup(handle_);
    handle_ = nullptr;
    widget_ = nullptr;
}

void Lv2UiHost::portEvent(std::uint32_t port, float value)
{
    // Format 0 with 4 bytes carries a plain float port value.
    descriptor_->port_event(handle_, port, sizeof value, 0, &value);
}

bool Lv2UiHost::idle() { return idle_ && idle_->idle(handle_) == 0; }

LV2_URID Lv2UiHost::urid(const char *uri) { return urids_.map(uri); }

void Lv2UiHost::write(LV2UI_Controller controller, std::uint32_t port, std::uint32_t size, std::uint32_t format,
                      const void *buffer)
{
    const auto *bytes = static_cast<const std::uint8_t *>(buffer);
    // The UI's buffer is only valid during this call, so its bytes are copied.
    static_cast<Lv2UiHost *>(controller)->writes_.push_back({port, format, {bytes, bytes + size}});
}

int Lv2UiHost::resize(LV2UI_Feature_Handle handle, int width, int height)
{
    static_cast<Lv2UiHost *>(handle)->sizesAsked_.emplace_back(width, height);
    // Returning 0 accepts every requested size.
    return 0;
}

void Lv2UiHost::touch(LV2UI_Feature_Handle handle, std::uint32_t port, bool grabbed)
{
    static_cast<Lv2UiHost *>(handle)->touches_.push_back({port, grabbed});
}

int Lv2UiHost::logPrintf(void *handle, LV2_URID type, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    const int length = logVprintf(handle, type, format, args);
    va_end(args);
    return length;
}

int Lv2UiHost::logVprintf(void *handle, LV2_URID, const char *format, va_list args)
{
    // Lines longer than 511 characters are cut, and the message type is ignored.
    char text[512];
    const int length = std::vsnprintf(text, sizeof text, format, args);
    static_cast<Lv2UiHost *>(handle)->logged_.emplace_back(text);
    return length;
}

} // namespace quor::plugin
