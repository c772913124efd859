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

// Tracked kicks ignore Tune: each note sets its own.
ControlPositions untuned(ControlPositions positions)
{
    positions.tune = controlSpec(ControlId::tune).start;
    return positions;
}
} // namespace

QuorPlugin::QuorPlugin(int rate, const LV2_URID_Map &map, const LV2_Worker_Schedule &schedule)
    : rate_(rate), midiEvent_(map.map(map.handle, LV2_MIDI__MidiEvent)), schedule_(schedule),
      trackedGeneration_(tracked_.generation()), voices_(fadeFramesAt(rate))
{
    kicks_[0] = renderKick(currentFor_, rate_);
    held_[0] = true;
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

NoteOn QuorPlugin::noteOf(const LV2_Atom_Event &event) const
{
    if (event.body.type != midiEvent_)
        return {};
    return noteOn({reinterpret_cast<const std::uint8_t *>(&event + 1), event.body.size});
}

void QuorPlugin::run(std::uint32_t frames)
{
    readPorts();
    collectAnswers();
    readStruckNotes();
    requestRenders();
    if (!out_)
        return;
    std::fill_n(out_, frames, 0.0f);
    std::uint32_t done = 0;
    if (midiIn_) {
        LV2_ATOM_SEQUENCE_FOREACH(midiIn_, event)
        {
            const NoteOn note = noteOf(*event);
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
    // A note not rendered since the last move plays the kick it had; one
    // never rendered plays the kick without tracking.
    if (tracking_)
        if (const int own = tracked_.playing(TrackedNotes::trackedNote(note.note)); own >= 0)
            buffer = own;
    voices_.start(kicks_[static_cast<std::size_t>(buffer)], buffer, static_cast<float>(note.velocity) / 127.0f);
}

void QuorPlugin::readPorts()
{
    std::array<float, kControlCount> values;
    for (const ControlSpec &control : kControls) {
        const auto i = static_cast<std::size_t>(control.id);
        values[i] = controls_[i] ? *controls_[i] : static_cast<float>(control.start);
    }
    if (const ControlPositions positions = positionsOfPortValues(values); positions != ports_) {
        ports_ = positions;
        untrackedGeneration_.store(untrackedGeneration_.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    }
    tracking_ = noteTracking_ && *noteTracking_ > 0.5f;
    // Tracked kicks follow the controls only while tracking is on: while it
    // is off no render is spent on them.
    if (tracking_ && untuned(ports_) != trackedFor_) {
        trackedFor_ = untuned(ports_);
        tracked_.moved();
        trackedGeneration_.store(tracked_.generation(), std::memory_order_relaxed);
    }
}

// The tracked notes this block strikes, each once, in the order struck; the
// last becomes the centre of the renders ahead.
void QuorPlugin::readStruckNotes()
{
    struckCount_ = 0;
    if (!tracking_ || !midiIn_)
        return;
    std::uint64_t seen = 0;
    LV2_ATOM_SEQUENCE_FOREACH(midiIn_, event)
    {
        const NoteOn note = noteOf(*event);
        if (note.velocity == 0)
            continue;
        lastNote_ = TrackedNotes::trackedNote(note.note);
        const std::uint64_t bit = std::uint64_t{1} << (lastNote_ - kFirstTrackedNote);
        if (!(seen & bit))
            struck_[static_cast<std::size_t>(struckCount_++)] = lastNote_;
        seen |= bit;
    }
}

// Answers the worker left whose reply the host could not hand back.
void QuorPlugin::collectAnswers()
{
    for (int slot = 0; slot < RenderSlots::kCount; ++slot)
        if (const auto answer = slots_.collect(slot))
            finish(*answer);
}

// Asks for every render that can start now: what the block plays first. A
// host that answers inside schedule_work() calls workResponse() from here,
// which would ask again: the flag keeps that to this one loop.
void QuorPlugin::requestRenders()
{
    if (requesting_)
        return;
    requesting_ = true;
    if (tracking_) {
        for (int i = 0; i < struckCount_; ++i) {
            const int note = struck_[static_cast<std::size_t>(i)];
            if (tracked_.needsRender(note) && !requestTrackedRender(note, false))
                break;
        }
        // Ahead of need, only where renders take their time: a host that
        // renders at once renders each struck note before it plays.
        while (!workerAnswersAtOnce_) {
            const int note = tracked_.nextToRender(lastNote_);
            if (note < 0 || !requestTrackedRender(note, true))
                break;
        }
    }
    // With tracking on, the untracked kick is played only by notes not yet
    // rendered: never where renders come at once.
    if (!tracking_ || !workerAnswersAtOnce_)
        while (requestRenderIfMoved()) {
        }
    requesting_ = false;
}

bool QuorPlugin::requestTrackedRender(int note, bool mayDrop)
{
    // Renders ahead leave one job to a note struck before they are done.
    if (trackedJobs_ >= (mayDrop ? kMaxTrackedJobs - 1 : kMaxTrackedJobs))
        return false;
    const int buffer = freeBuffer();
    if (buffer < 0)
        return false;
    // Marked before asking: a host may run the job and deliver its reply
    // inside schedule_work(), and that reply must find the render pending.
    tracked_.startRender(note);
    ++trackedJobs_;
    if (!schedule({buffer, note, tracked_.generation(), mayDrop, trackedFor_})) {
        --trackedJobs_;
        tracked_.abandoned(note); // asked again later
        return false;
    }
    return true;
}

bool QuorPlugin::requestRenderIfMoved()
{
    // One render at a time: moves during a render are picked up after it.
    if (rendering_ || ports_ == untrackedFor_)
        return false;
    const int buffer = freeBuffer();
    if (buffer < 0)
        return false;
    const ControlPositions asked = std::exchange(untrackedFor_, ports_);
    rendering_ = true;
    // With tracking on it is only played by notes not rendered yet.
    const bool mayDrop = tracking_;
    if (!schedule({buffer, -1, untrackedGeneration_.load(std::memory_order_relaxed), mayDrop, ports_})) {
        rendering_ = false;
        untrackedFor_ = asked; // asked again at the next run()
        return false;
    }
    return true;
}

// Hands `job` to the worker. True once it is in flight or answered.
bool QuorPlugin::schedule(const RenderJob &job)
{
    const int slot = slots_.freeSlot();
    if (slot < 0)
        return false;
    held_[static_cast<std::size_t>(job.buffer)] = true;
    const RenderSlots::Message message = slots_.ask(slot, job);
    const LV2_Worker_Status status = schedule_.schedule_work(schedule_.handle, sizeof message, &message);
    if (slots_.pending(message)) {
        if (status == LV2_WORKER_SUCCESS || !slots_.cancel(message)) {
            workerAnswersAtOnce_ = false;
            return true;
        }
        held_[static_cast<std::size_t>(job.buffer)] = false;
        return false;
    }
    // Rendered within schedule_work(), and answered there or its reply lost.
    workerAnswersAtOnce_ = true;
    if (const auto answer = slots_.collect(message))
        finish(*answer);
    return true;
}

void QuorPlugin::finish(const RenderAnswer &answer)
{
    const RenderJob &job = answer.job;
    const bool ok = answer.outcome == RenderOutcome::rendered;
    if (!ok)
        held_[static_cast<std::size_t>(job.buffer)] = false;
    if (job.note >= 0) {
        --trackedJobs_;
        if (answer.outcome == RenderOutcome::dropped)
            tracked_.abandoned(job.note);
        else if (const int released = tracked_.rendered(job.note, job.buffer, job.generation, ok); released >= 0)
            held_[static_cast<std::size_t>(released)] = false;
        return;
    }
    rendering_ = false;
    if (ok) {
        held_[static_cast<std::size_t>(current_)] = false;
        current_ = job.buffer;
        currentFor_ = job.positions;
    } else if (answer.outcome == RenderOutcome::dropped) {
        untrackedFor_ = currentFor_; // the newest positions are asked for next
    }
    // A failed render is not retried until the next move.
}

// Not held and not played by a voice, so the worker may write it.
int QuorPlugin::freeBuffer() const
{
    for (int i = 0; i < kBufferCount; ++i)
        if (!held_[static_cast<std::size_t>(i)] && !voices_.uses(i))
            return i;
    return -1;
}

RenderOutcome QuorPlugin::render(const RenderJob &job)
{
    const bool tracked = job.note >= 0;
    const std::atomic<std::uint32_t> &newest = tracked ? trackedGeneration_ : untrackedGeneration_;
    if (job.mayDrop && job.generation != newest.load(std::memory_order_relaxed))
        return RenderOutcome::dropped;
    try {
        const ControlPositions positions = tracked ? positionsForNote(job.positions, job.note) : job.positions;
        // The old samples are freed here, off the audio thread.
        kicks_[static_cast<std::size_t>(job.buffer)] = renderKick(positions, rate_);
        return RenderOutcome::rendered;
    } catch (...) {
        return RenderOutcome::failed; // new notes keep the kick they had
    }
}

LV2_Worker_Status QuorPlugin::work(LV2_Worker_Respond_Function respond, LV2_Worker_Respond_Handle handle,
                                   std::uint32_t size, const void *data)
{
    RenderSlots::Message message;
    if (size != sizeof message)
        return LV2_WORKER_ERR_UNKNOWN;
    std::memcpy(&message, data, sizeof message);
    const RenderJob *job = slots_.claim(message);
    if (!job)
        return LV2_WORKER_ERR_UNKNOWN;
    slots_.answer(message, render(*job));
    // A reply the host cannot hand back is collected by the next run().
    respond(handle, sizeof message, &message);
    return LV2_WORKER_SUCCESS;
}

LV2_Worker_Status QuorPlugin::workResponse(std::uint32_t size, const void *data)
{
    RenderSlots::Message message;
    if (size != sizeof message)
        return LV2_WORKER_ERR_UNKNOWN;
    std::memcpy(&message, data, sizeof message);
    const auto answer = slots_.collect(message);
    if (!answer)
        return LV2_WORKER_ERR_UNKNOWN; // not a job in flight, or answered already
    finish(*answer);
    requestRenders(); // the next note, without waiting for the next block
    return LV2_WORKER_SUCCESS;
}

} // namespace quor::plugin
