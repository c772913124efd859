#pragma once

#include "../recording_host.h"

#include <travesty/audio_processor.h>
#include <travesty/component.h>
#include <travesty/edit_controller.h>
#include <travesty/events.h>
#include <travesty/factory.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A small VST3 host for the tests: loads the bundle's shared object, makes
// one instance of its component, and plays it block by block with parameter
// changes and notes placed at absolute frames, recording its mono output.
// It shows the plugin's view embedded, with the run loop's timers (which the
// caller ticks) and a component handler that records the edits.
class Vst3Host : public RecordingHost {
public:
    struct ParameterInfo {
        v3_param_id id;
        std::string title;
        std::string units;
        int32_t stepCount;
        double startNormalized;
        int32_t flags;
    };

    Vst3Host(const std::string &file, double rate, bool offline, std::int32_t blockFrames = 64);
    ~Vst3Host();
    Vst3Host(const Vst3Host &) = delete;
    Vst3Host &operator=(const Vst3Host &) = delete;

    const v3_class_info_2 &classInfo() const { return classInfo_; }
    std::vector<ParameterInfo> parameters() const;
    double normalized(v3_param_id id) const;
    double plainOf(v3_param_id id, double normalized) const;
    double normalizedOf(v3_param_id id, double plain) const;
    std::string valueText(v3_param_id id, double normalized) const;
    std::optional<double> normalizedOfText(v3_param_id id, const std::string &text) const;

    // Moves a parameter, in the host's normalized values, at `frame`.
    void setParameter(std::size_t frame, v3_param_id id, double normalized);
    void noteOn(std::size_t frame, float velocity = 1.0f, std::int16_t pitch = 36);
    void playUntil(std::size_t frame) override;
    // The mode the process calls give from now on, with no new setup, as a
    // host switching to its export may.
    void setProcessMode(bool offline) { offline_ = offline; }

    std::vector<std::uint8_t> saveState() const;
    bool loadState(const std::vector<std::uint8_t> &state);

    // An edit the plugin's controller reported to the host.
    struct Edit {
        enum Kind { begin, perform, end } kind;
        v3_param_id id;
        double normalized;
    };
    const std::vector<Edit> &edits() const;

    // The view, embedded into the X11 window `parent`; false when the
    // plugin refuses it.
    bool openView(unsigned long parent);
    void closeView();
    // The run loop's timers fire: each one the view registered.
    void tickTimers();
    // The size the view last asked for.
    std::pair<int, int> requestedSize() const;

    struct HostSide;

private:
    std::size_t blockFrames() const override { return blockFrames_; }
    struct Timed {
        std::size_t frame;
        bool isParameter;
        v3_param_id id;
        double value;
        float velocity;
        std::int16_t pitch;
    };
    void processBlock(std::int32_t frames);

    void *library_ = nullptr;
    v3_class_info_2 classInfo_{};
    v3_component **component_ = nullptr;
    v3_audio_processor **processor_ = nullptr;
    v3_edit_controller **controller_ = nullptr;
    std::int32_t blockFrames_;
    bool offline_;
    std::vector<Timed> pending_;
    std::vector<float> block_;
    std::unique_ptr<HostSide> hostSide_;
    v3_plugin_view **view_ = nullptr;
};
