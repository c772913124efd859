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
    int note;       // the tracked note, or -1 for the kick without tracking
    int generation; // of the tracked notes' positions
    ControlPositions positions;
};
struct RenderDone {
    int buffer;
    int note;
    int generation;
    bool ok;
};

// Tracked kicks ignore Tune: each note sets its own.
ControlPositions untuned(ControlPositions positions)
{
    positions.tune = controlSpec(ControlId::tune).start;
    return positions;
}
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
    else if (port == kNoteTrackingPort)
        noteTracking_ = static_cast<const float *>(data);
    else if (port >= kFirstControlPort && port < kNoteTrackingPort)
        controls_[port - kFirstControlPort] = static_cast<const float *>(data);
}

void QuorPlugin::activate() { voices_.stopAll(); }

void QuorPlugin::run(std::uint32_t frames)
{
    readPorts();
    requestRenders();
    if (!out_)
        return;
    std::fill_n(out_, frames, 0.0f);
    std::uint32_t done = 0;
    if (midiIn_) {
        LV2_ATOM_SEQUENCE_FOREACH(midiIn_, event)
        {
            if (event->body.type != midiEvent_)
                continue;
            const NoteOn note = noteOn({reinterpret_cast<const std::uint8_t *>(event + 1), event->body.size});
            if (note.velocity == 0)
                continue;
            const auto at = static_cast<std::uint32_t>(std::clamp<std::int64_t>(event->time.frames, done, frames));
            voices_.mixInto(out_ + done, at - done);
            done = at;
            startNote(note);
        }
    }
    voices_.mixInto(out_ + done, frames - done);
}

void QuorPlugin::startNote(NoteOn note)
{
    int buffer = current_;
    if (tracking_) {
        lastNote_ = TrackedNotes::trackedNote(note.note);
        // A note not rendered since the last move plays the kick it had;
        // one never rendered plays the kick without tracking.
        if (const int own = tracked_.playing(lastNote_); own >= 0)
            buffer = kTrackedBufferStart + own;
    }
    voices_.start(kicks_[static_cast<std::size_t>(buffer)], buffer, static_cast<float>(note.velocity) / 127.0f);
}

void QuorPlugin::readPorts()
{
    std::array<float, kControlCount> values;
    for (const ControlSpec &control : kControls) {
        const auto i = static_cast<std::size_t>(control.id);
        values[i] = controls_[i] ? *controls_[i] : static_cast<float>(control.start);
    }
    ports_ = positionsOfPortValues(values);
    tracking_ = noteTracking_ && *noteTracking_ > 0.5f;
    // Tracked kicks follow the controls only while tracking is on: while it
    // is off no render is spent on them.
    if (tracking_ && untuned(ports_) != trackedFor_) {
        trackedFor_ = untuned(ports_);
        tracked_.moved();
    }
}

// Asks for every render that can start now. A host that answers inside
// schedule_work() calls workResponse() from here, which would ask again:
// the flag keeps that to this one loop.
void QuorPlugin::requestRenders()
{
    if (requesting_)
        return;
    requesting_ = true;
    // The kicks of the mode in use come first.
    if (tracking_) {
        while (requestTrackedRender()) {
        }
    }
    while (requestRenderIfMoved()) {
    }
    requesting_ = false;
}

bool QuorPlugin::requestTrackedRender()
{
    if (trackedJobs_ >= kMaxTrackedJobs)
        return false;
    int buffer = -1;
    const int note = tracked_.takeNextToRender(lastNote_, voices_, kTrackedBufferStart, buffer);
    if (note < 0)
        return false;
    ++trackedJobs_;
    const RenderJob job{kTrackedBufferStart + buffer, note, tracked_.generation(), trackedFor_};
    if (schedule_.schedule_work(schedule_.handle, sizeof job, &job) != LV2_WORKER_SUCCESS) {
        --trackedJobs_;
        tracked_.abandoned(note); // asked again at the next run()
        return false;
    }
    return true;
}

bool QuorPlugin::requestRenderIfMoved()
{
    const ControlPositions positions = ports_;
    // One render at a time: moves during a render are picked up after it.
    if (rendering_ >= 0 || positions == requested_)
        return false;
    const int buffer = freeBuffer();
    if (buffer < 0)
        return false;
    // Marked before asking: a host may run the job and deliver its reply
    // inside schedule_work(), and that reply must find the render pending.
    const ControlPositions delivered = std::exchange(requested_, positions);
    rendering_ = buffer;
    const RenderJob job{buffer, -1, 0, positions};
    if (schedule_.schedule_work(schedule_.handle, sizeof job, &job) != LV2_WORKER_SUCCESS) {
        rendering_ = -1;
        requested_ = delivered; // asked again at the next run()
        return false;
    }
    return true;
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
    const bool tracked = job.note >= kFirstTrackedNote && job.note <= kLastTrackedNote;
    if (job.buffer < 0 || job.buffer >= (tracked ? static_cast<int>(kicks_.size()) : kBufferCount))
        return LV2_WORKER_ERR_UNKNOWN;
    RenderDone done{job.buffer, tracked ? job.note : -1, job.generation, true};
    try {
        const ControlPositions positions = tracked ? positionsForNote(job.positions, job.note) : job.positions;
        // The old samples are freed here, off the audio thread.
        kicks_[static_cast<std::size_t>(job.buffer)] = renderKick(positions, rate_);
    } catch (...) {
        done.ok = false; // new notes keep the kick they had
    }
    return respond(handle, sizeof done, &done);
}

LV2_Worker_Status QuorPlugin::workResponse(std::uint32_t size, const void *data)
{
    RenderDone done;
    if (size != sizeof done)
        return LV2_WORKER_ERR_UNKNOWN;
    std::memcpy(&done, data, sizeof done);
    if (done.note >= 0) {
        --trackedJobs_;
        tracked_.rendered(done.note, done.buffer - kTrackedBufferStart, done.generation, done.ok);
    } else {
        if (done.ok)
            current_ = done.buffer;
        rendering_ = -1;
    }
    requestRenders(); // the next note, without waiting for the next block
    return LV2_WORKER_SUCCESS;
}

} // namespace quor::plugin
