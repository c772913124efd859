#pragma once

#include "../recording_host.h"

#include <clap/entry.h>
#include <clap/plugin-factory.h>
#include <clap/events.h>
#include <clap/ext/gui.h>
#include <clap/ext/params.h>
#include <clap/ext/render.h>
#include <clap/ext/state.h>
#include <clap/ext/timer-support.h>
#include <clap/host.h>
#include <clap/plugin.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A small CLAP host for the tests: loads the plugin file, makes one
// instance, and plays it block by block with parameter and MIDI events placed
// at absolute frames, recording its mono output and the parameter events the
// plugin sends. Each process() call is checked for heap allocations, locks
// and file opening. It shows the plugin's window embedded, with the timers
// the plugin asks for, which the caller ticks.
class ClapHost : public RecordingHost {
public:
    struct ParameterInfo {
        clap_id id;
        std::string name;
        std::string module;
        double min, max, start;
        clap_param_info_flags flags;
    };

    ClapHost(const std::string &file, double rate, std::uint32_t blockFrames = 64);
    ~ClapHost();
    ClapHost(const ClapHost &) = delete;
    ClapHost &operator=(const ClapHost &) = delete;

    const clap_plugin_descriptor_t &descriptor() const { return *descriptor_; }
    std::vector<ParameterInfo> parameters() const;
    double parameterValue(clap_id id) const;
    std::string valueText(clap_id id, double value) const;
    std::optional<double> valueOfText(clap_id id, const std::string &text) const;

    // Events for the block that holds `frame`.
    void setParameter(std::size_t frame, clap_id id, double value);
    void noteOn(std::size_t frame, std::uint8_t velocity = 127, std::uint8_t note = 36);
    void midi(std::size_t frame, const std::vector<std::uint8_t> &bytes);

    void setOffline(bool offline);
    void playUntil(std::size_t frame) override;

    std::vector<std::uint8_t> saveState() const;
    bool loadState(const std::vector<std::uint8_t> &state);

    // A parameter event the plugin sent to the host from process().
    struct SentEvent {
        std::uint16_t type; // CLAP_EVENT_PARAM_VALUE, _GESTURE_BEGIN or _GESTURE_END
        clap_id id;
        double value;
    };
    const std::vector<SentEvent> &sentEvents() const { return sent_; }

    // The window, embedded into the X11 window `parent`; false when the
    // plugin refuses it.
    bool openWindow(unsigned long parent, double scale = 1.0);
    void closeWindow();
    // The host's timers fire: each one the plugin registered.
    void tickTimers();
    // The size the plugin last asked its window to have.
    std::pair<std::uint32_t, std::uint32_t> requestedSize() const { return requestedSize_; }

private:
    std::size_t blockFrames() const override { return blockFrames_; }
    static const void *extension(const clap_host_t *host, const char *id);
    static bool pushEvent(const clap_output_events_t *list, const clap_event_header_t *event);
    static bool requestResize(const clap_host_t *host, std::uint32_t width, std::uint32_t height);
    static bool registerTimer(const clap_host_t *host, std::uint32_t period, clap_id *id);
    static bool unregisterTimer(const clap_host_t *host, clap_id id);

    struct Timed {
        std::size_t frame;
        bool isParameter;
        clap_id id;
        double value;
        std::uint8_t bytes[3];
    };
    void processBlock(std::uint32_t frames);

    void *library_ = nullptr;
    const clap_plugin_entry_t *entry_ = nullptr;
    const clap_plugin_descriptor_t *descriptor_ = nullptr;
    const clap_plugin_t *plugin_ = nullptr;
    const clap_plugin_params_t *params_ = nullptr;
    const clap_plugin_state_t *state_ = nullptr;
    const clap_plugin_render_t *render_ = nullptr;
    clap_host_t host_{};
    std::uint32_t blockFrames_;
    std::vector<Timed> pending_;
    std::vector<float> block_;
    std::vector<SentEvent> sent_;
    const clap_plugin_gui_t *gui_ = nullptr;
    std::vector<clap_id> timers_;
    clap_id nextTimer_ = 1;
    std::pair<std::uint32_t, std::uint32_t> requestedSize_{0, 0};
};
