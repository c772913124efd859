#include "quor_plugin.h"

#include "kick_render.h"
#include "note_on.h"
#include "plugin_description.h"
#include "port_positions.h"

#include <lv2/atom/util.h>
#include <lv2/midi/midi.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace quor::plugin {

namespace {
// Fades of a cut note take at most 3 ms.
int fadeFramesAt(int rate) { return rate * 3 / 1000; }

struct RenderJob {
    int buffer;
    ControlPositions positions;
};
struct RenderDone {
    int buffer; // -1 when the render failed
};
} // namespace

QuorPlugin::QuorPlugin(int rate, const LV2_URID_Map &map, const LV2_Worker_Schedule &schedule)
    : rate_(rate), midiEvent_(map.map(map.handle, LV2_MIDI__MidiEvent)), schedule_(schedule),
      voices_(fadeFramesAt(rate))
{
    kicks_[0] = renderKick(requested_, rate_);
}

void QuorPlugin::connect(std::uint32_t port, void *data)
{
    if (port == kMidiInPort)
        midiIn_ = static_cast<const LV2_Atom_Sequence *>(data);
    else if (port == kAudioOutPort)
        out_ = static_cast<float *>(data);
    else if (port >= kFirstControlPort && port < kPortCount)
        controls_[port - kFirstControlPort] = static_cast<const float *>(data);
}

void QuorPlugin::activate() { voices_.stopAll(); }

void QuorPlugin::run(std::uint32_t frames)
{
    requestRenderIfMoved();
    if (!out_)
        return;
    std::fill_n(out_, frames, 0.0f);
    std::uint32_t done = 0;
    if (midiIn_) {
        LV2_ATOM_SEQUENCE_FOREACH(midiIn_, event)
        {
            if (event->body.type != midiEvent_)
                continue;
            const std::uint8_t velocity =
                noteOnVelocity({reinterpret_cast<const std::uint8_t *>(event + 1), event->body.size});
            if (velocity == 0)
                continue;
            const auto at = static_cast<std::uint32_t>(std::clamp<std::int64_t>(event->time.frames, done, frames));
            voices_.mixInto(out_ + done, at - done);
            done = at;
            startNote(velocity);
        }
    }
    voices_.mixInto(out_ + done, frames - done);
}

void QuorPlugin::startNote(std::uint8_t velocity)
{
    voices_.start(kicks_[static_cast<std::size_t>(current_)], current_, static_cast<float>(velocity) / 127.0f);
}

void QuorPlugin::requestRenderIfMoved()
{
    std::array<float, kControlCount> values;
    for (const ControlSpec &control : kControls) {
        const auto i = static_cast<std::size_t>(control.id);
        values[i] = controls_[i] ? *controls_[i] : static_cast<float>(control.start);
    }
    const ControlPositions positions = positionsOfPortValues(values);
    // One render at a time: moves during a render are picked up after it.
    if (rendering_ >= 0 || positions == requested_)
        return;
    const int buffer = freeBuffer();
    if (buffer < 0)
        return;
    // Marked before asking: a host may run the job and deliver its reply
    // inside schedule_work(), and that reply must find the render pending.
    const ControlPositions delivered = std::exchange(requested_, positions);
    rendering_ = buffer;
    const RenderJob job{buffer, positions};
    if (schedule_.schedule_work(schedule_.handle, sizeof job, &job) != LV2_WORKER_SUCCESS) {
        rendering_ = -1;
        requested_ = delivered; // asked again at the next run()
    }
}

int QuorPlugin::freeBuffer() const
{
    for (int i = 0; i < kBufferCount; ++i)
        if (i != current_ && !voices_.uses(i))
            return i;
    return -1;
}

LV2_Worker_Status QuorPlugin::work(LV2_Worker_Respond_Function respond, LV2_Worker_Respond_Handle handle,
                                   std::uint32_t size, const void *data)
{
    RenderJob job;
    if (size != sizeof job)
        return LV2_WORKER_ERR_UNKNOWN;
    std::memcpy(&job, data, sizeof job);
    if (job.buffer < 0 || job.buffer >= kBufferCount)
        return LV2_WORKER_ERR_UNKNOWN;
    RenderDone done{job.buffer};
    try {
        // The old samples are freed here, off the audio thread.
        kicks_[static_cast<std::size_t>(job.buffer)] = renderKick(job.positions, rate_);
    } catch (...) {
        done.buffer = -1; // new notes keep the kick they had
    }
    return respond(handle, sizeof done, &done);
}

LV2_Worker_Status QuorPlugin::workResponse(std::uint32_t size, const void *data)
{
    RenderDone done;
    if (size != sizeof done)
        return LV2_WORKER_ERR_UNKNOWN;
    std::memcpy(&done, data, sizeof done);
    if (done.buffer >= 0)
        current_ = done.buffer;
    rendering_ = -1;
    return LV2_WORKER_SUCCESS;
}

} // namespace quor::plugin
