/*
 * Drives one Lv2Host block by block: MIDI queued at absolute frames reaches the host at an offset
 * inside the block it falls in, and each run's output is appended to the recording. Allocations
 * during run() and replies are counted apart from those of worker jobs.
 */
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
    // stable_sort keeps events at the same frame in the order they were added.
    std::stable_sort(pending_.begin(), pending_.end(), [](const Timed &a, const Timed &b) { return a.frame < b.frame; });
}

void PluginSession::finishRender()
{
    // Separate counters let a test allow a render's allocations while requiring none on the audio
    // thread.
    allocation_counter::start();
    host.runScheduledWork();
    workerAllocations_ += allocation_counter::stop();
    allocation_counter::start();
    host.deliverReplies();
    allocations_ += allocation_counter::stop();
}

LV2_Worker_Status PluginSession::deliverReply(std::span<const std::uint8_t> bytes)
{
    allocation_counter::start();
    const LV2_Worker_Status status = host.deliverReply(bytes);
    allocations_ += allocation_counter::stop();
    return status;
}

std::vector<float> PluginSession::recordedSlice(std::size_t from, std::size_t length) const
{
    return {recorded_.begin() + static_cast<std::ptrdiff_t>(from),
            recorded_.begin() + static_cast<std::ptrdiff_t>(from + length)};
}

std::vector<float> freshInstanceKick(const ControlMoves &moves, bool noteTracking, std::uint8_t note)
{
    constexpr std::size_t kKickFrames = 24978;
    PluginSession session(44100, 64, quor::plugin::Lv2Host::Worker::immediate);
    session.setNoteTracking(noteTracking);
    for (const auto &[id, value] : moves)
        session.setControl(id, static_cast<float>(value));
    session.noteOn(64, 127, note);
    session.playUntil(64 + kKickFrames);
    return session.recordedSlice(64, kKickFrames);
}

void PluginSession::playUntil(std::size_t frame)
{
    while (recorded_.size() < frame) {
        const std::size_t start = recorded_.size();
        // The last block is cut short, so that exactly frame frames are recorded; for example,
        // frame 300 with 64-frame blocks gives four full blocks, then 44.
        const auto frames = static_cast<std::uint32_t>(std::min<std::size_t>(blockFrames_, frame - start));
        auto due = pending_.begin();
        // pending_ is sorted, so the events due in this block are at its front; an event at frame
        // 300 reaches the block starting at 256 at offset 44.
        for (; due != pending_.end() && due->frame < start + frames; ++due)
            host.queueMidi(static_cast<std::uint32_t>(due->frame - start), due->event);
        pending_.erase(pending_.begin(), due);
        host.prepareBlock();

        allocation_counter::start();
        host.runPlugin(frames);
        allocations_ += allocation_counter::stop();

        const auto out = host.output(frames);
        recorded_.insert(recorded_.end(), out.begin(), out.end());
        // With workerKeepsUp false, jobs stay queued until a test calls finishRender itself.
        if (workerKeepsUp)
            finishRender();
    }
}
