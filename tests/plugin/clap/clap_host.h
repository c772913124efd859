#pragma once

#include "../recording_host.h"

#include <clap/entry.h>
#include <clap/plugin-factory.h>
#include <clap/events.h>
#include <clap/ext/params.h>
#include <clap/ext/render.h>
#include <clap/ext/state.h>
#include <clap/host.h>
#include <clap/plugin.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A small CLAP host for the tests: loads the plugin file, makes one
// instance, and plays it block by block with parameter and MIDI events placed
// at absolute frames, recording its mono output. Each process() call is
// checked for heap allocations, locks and file opening.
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

private:
    std::size_t blockFrames() const override { return blockFrames_; }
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
};
