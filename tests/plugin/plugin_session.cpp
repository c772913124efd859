#include "plugin_session.h"

#include "allocation_counter.h"

#include <algorithm>

PluginSession::PluginSession(double rate, std::uint32_t blockFrames, quor::plugin::Lv2Host::Worker worker)
    : host(rate, worker), blockFrames_(blockFrames)
{
}

void PluginSession::noteOn(std::size_t frame, std::uint8_t velocity, std::uint8_t note, std::uint8_t channel)
{
    midiAt(frame, {static_cast<std::uint8_t>(0x90 | channel), note, velocity});
}

void PluginSession::midiAt(std::size_t frame, const quor::plugin::Lv2Host::MidiEvent &event)
{
    pending_.push_back({frame, event});
    std::stable_sort(pending_.begin(), pending_.end(), [](const Timed &a, const Timed &b) { return a.frame < b.frame; });
}

void PluginSession::finishRender()
{
    host.runScheduledWork();
    allocation_counter::start();
    host.deliverReplies();
    allocations_ += allocation_counter::stop();
}

void PluginSession::playUntil(std::size_t frame)
{
    while (recorded_.size() < frame) {
        const std::size_t start = recorded_.size();
        const auto frames = static_cast<std::uint32_t>(std::min<std::size_t>(blockFrames_, frame - start));
        auto due = pending_.begin();
        for (; due != pending_.end() && due->frame < start + frames; ++due)
            host.queueMidi(static_cast<std::uint32_t>(due->frame - start), due->event);
        pending_.erase(pending_.begin(), due);
        host.prepareBlock();

        allocation_counter::start();
        host.runPlugin(frames);
        allocations_ += allocation_counter::stop();

        const auto out = host.output(frames);
        recorded_.insert(recorded_.end(), out.begin(), out.end());
        if (workerKeepsUp)
            finishRender();
    }
}
