#pragma once

#include "lv2_host.h"
#include "quor_render_kick.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// One instance of the plugin played from frame 0 in blocks, recording its
// output. MIDI messages are placed at absolute frames; after every block the
// worker's jobs are run and replied to (a host whose worker keeps up) unless
// `workerKeepsUp` is false; an immediate worker instead renders inside run().
// Every run() and every reply is checked for heap allocations (an immediate
// worker's renders allocate inside run(), as such a host allows).
class PluginSession {
public:
    explicit PluginSession(double rate = 44100, std::uint32_t blockFrames = 64,
                           quor::plugin::Lv2Host::Worker worker = quor::plugin::Lv2Host::Worker::deferred);

    void noteOn(std::size_t frame, std::uint8_t velocity = 127, std::uint8_t note = 36, std::uint8_t channel = 0);
    void midiAt(std::size_t frame, const quor::plugin::Lv2Host::MidiEvent &event);
    void setControl(quor::ControlId id, float value) { host.setControl(id, value); }
    void setNoteTracking(bool on) { host.setNoteTracking(on); }

    // Plays until `frame` frames have been played in all.
    void playUntil(std::size_t frame);
    void finishRender(); // runs the pending jobs and delivers their replies

    // Hands `bytes` to the plugin as a worker's reply, on the audio thread.
    LV2_Worker_Status deliverReply(std::span<const std::uint8_t> bytes);

    const std::vector<float> &recorded() const { return recorded_; }
    // The part of the recording from `from` on, `length` frames long.
    std::vector<float> recordedSlice(std::size_t from, std::size_t length) const;
    std::size_t allocationsOnAudioThread() const { return allocations_; }
    // A render allocates its samples; a job that renders nothing does not.
    std::size_t allocationsOnWorker() const { return workerAllocations_; }
    int rendersRun() const { return host.jobsRun(); }

    quor::plugin::Lv2Host host;
    bool workerKeepsUp = true;

private:
    struct Timed {
        std::size_t frame;
        quor::plugin::Lv2Host::MidiEvent event;
    };

    std::uint32_t blockFrames_;
    std::vector<Timed> pending_;
    std::vector<float> recorded_;
    std::size_t allocations_ = 0;
    std::size_t workerAllocations_ = 0;
};

// The kick a fresh instance at 44.1 kHz plays for `note` once its render
// is in (as a host renders while it exports): with these moves, with Note
// Tracking on or off.
std::vector<float> freshInstanceKick(const ControlMoves &moves, bool noteTracking, std::uint8_t note = 36);
