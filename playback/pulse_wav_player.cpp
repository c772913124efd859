#include "pulse_wav_player.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

#include <algorithm>
#include <utility>

namespace quor {
namespace {

// How far ahead of the output the server mixes while the stream is awake: a
// sound starts within about half of it after a play() (the sink's next
// mixing), and the sink wakes about every half of it until the stream rests.
// The whole sound is in the server by then, so no deadline rests on us.
constexpr pa_usec_t kTargetLatencyUsec = 5'000;
// A repeating sound restarts on a timer tick anyway: a slower pace wakes the
// server, and the server this process, a quarter as often.
constexpr pa_usec_t kRepeatingLatencyUsec = 50'000;
// What a resting stream asks for: more than any sink offers (see setPace).
constexpr pa_usec_t kRestingLatencyUsec = 2'000'000;

void unrefOperation(pa_operation *operation)
{
    if (operation)
        pa_operation_unref(operation);
}

// The whole sound is written at once, beyond what the server asks for, and
// any of it written starts it: the prebuffer is one frame.
pa_buffer_attr bufferAttributes(const pa_sample_spec &spec, pa_usec_t latencyUsec)
{
    pa_buffer_attr attributes{};
    attributes.maxlength = static_cast<std::uint32_t>(-1); // the server's maximum, seconds long
    attributes.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(latencyUsec, &spec));
    attributes.prebuf = static_cast<std::uint32_t>(pa_frame_size(&spec));
    attributes.minreq = static_cast<std::uint32_t>(-1);
    attributes.fragsize = static_cast<std::uint32_t>(-1);
    return attributes;
}

} // namespace

// Holds the mainloop's lock, so its thread sees the fields change together.
class PulseWavPlayer::Lock {
public:
    explicit Lock(pa_threaded_mainloop *mainloop) : mainloop_(mainloop) { pa_threaded_mainloop_lock(mainloop_); }
    ~Lock() { pa_threaded_mainloop_unlock(mainloop_); }
    Lock(const Lock &) = delete;
    Lock &operator=(const Lock &) = delete;

private:
    pa_threaded_mainloop *mainloop_;
};

PulseWavPlayer::PulseWavPlayer() : mainloop_(pa_threaded_mainloop_new())
{
    if (!mainloop_ || pa_threaded_mainloop_start(mainloop_) < 0) {
        if (mainloop_)
            pa_threaded_mainloop_free(mainloop_);
        throw PlayerError("Cannot start the PulseAudio client's thread");
    }
}

PulseWavPlayer::~PulseWavPlayer()
{
    close();
    releaseStream();
    releaseContext();
    pa_threaded_mainloop_stop(mainloop_);
    pa_threaded_mainloop_free(mainloop_);
}

void PulseWavPlayer::setFileName(const std::string &fileName) { fileName_ = fileName; }

void PulseWavPlayer::setRepeating(bool repeating) { repeating_ = repeating; }

void PulseWavPlayer::open()
{
    close();
    WavSound sound = readWavFile(fileName_);
    if (!context_ || pa_context_get_state(context_) != PA_CONTEXT_READY) {
        releaseStream();
        releaseContext();
        connectContext();
    }
    if (!stream_ || pa_stream_get_state(stream_) != PA_STREAM_READY || streamRate_ != sound.sampleRate ||
        streamChannels_ != sound.channels) {
        releaseStream();
        connectStream(sound);
    }
    {
        const Lock lock(mainloop_);
        setPace(repeating_ ? kRepeatingLatencyUsec : kTargetLatencyUsec, false);
        std::swap(sound_, sound);
        writtenBytes_ = 0;
        startKnown_ = false;
        lastPlayedFrames_ = 0;
    }
    countsBytes_ = false;
    soundOpen_ = true;
}

void PulseWavPlayer::play()
{
    requireOpenSound();
    const Lock lock(mainloop_);
    if (writtenBytes_ > 0 && framesPlayedLocked() < sound_.frameCount())
        return; // still playing
    writeFromStart();
}

// What the server still holds of the sound is its own end, no longer than
// the sound: written over in one go, so the server plays no silence between.
void PulseWavPlayer::restart()
{
    requireOpenSound();
    const Lock lock(mainloop_);
    writeFromStart();
}

void PulseWavPlayer::close() noexcept
{
    if (!soundOpen_)
        return;
    WavSound released;
    {
        const Lock lock(mainloop_);
        flush();
        std::swap(sound_, released);
    }
    soundOpen_ = false;
}

void PulseWavPlayer::rest() noexcept
{
    close();
    if (!stream_)
        return;
    const Lock lock(mainloop_);
    if (pa_stream_get_state(stream_) == PA_STREAM_READY)
        setPace(kRestingLatencyUsec, true);
}

void PulseWavPlayer::seekToStart()
{
    requireOpenSound();
    const Lock lock(mainloop_);
    flush();
}

void PulseWavPlayer::setTimeFormatBytes()
{
    if (soundOpen_)
        countsBytes_ = true;
}

long PulseWavPlayer::position()
{
    if (!soundOpen_)
        return 0;
    std::size_t frames = 0;
    {
        const Lock lock(mainloop_);
        frames = framesPlayedLocked();
    }
    return positionOf(frames, countsBytes_, streamRate_);
}

std::size_t PulseWavPlayer::framesQueued()
{
    requireOpenSound();
    const Lock lock(mainloop_);
    pa_operation *update = pa_stream_update_timing_info(stream_, &PulseWavPlayer::timingAnswered, this);
    if (!update)
        throw serverError("The sound server does not report the stream's timing");
    while (pa_operation_get_state(update) == PA_OPERATION_RUNNING)
        pa_threaded_mainloop_wait(mainloop_);
    pa_operation_unref(update);
    const pa_timing_info *timing = pa_stream_get_timing_info(stream_);
    if (!timing || timing->write_index_corrupt || timing->read_index_corrupt)
        throw serverError("The sound server does not report the stream's timing");
    const std::int64_t queued = std::max<std::int64_t>(0, timing->write_index - timing->read_index);
    return static_cast<std::size_t>(queued) / sound_.frameBytes();
}

void PulseWavPlayer::contextStateChanged(pa_context *, void *player)
{
    pa_threaded_mainloop_signal(static_cast<PulseWavPlayer *>(player)->mainloop_, 0);
}

void PulseWavPlayer::streamStateChanged(pa_stream *, void *player)
{
    pa_threaded_mainloop_signal(static_cast<PulseWavPlayer *>(player)->mainloop_, 0);
}

// After a silence the server starts playing what was written.
void PulseWavPlayer::streamStarted(pa_stream *, void *player)
{
    auto &self = *static_cast<PulseWavPlayer *>(player);
    if (self.onDelivery && self.writtenBytes_ > 0)
        self.onDelivery({self.sound_.samples.data(), self.writtenBytes_});
}

void PulseWavPlayer::timingAnswered(pa_stream *, int, void *player)
{
    pa_threaded_mainloop_signal(static_cast<PulseWavPlayer *>(player)->mainloop_, 0);
}

void PulseWavPlayer::timingUpdated(pa_stream *stream, int success, void *player)
{
    auto &self = *static_cast<PulseWavPlayer *>(player);
    const pa_timing_info *timing = success ? pa_stream_get_timing_info(stream) : nullptr;
    if (!timing || timing->write_index_corrupt || self.writtenBytes_ == 0)
        return;
    self.startIndex_ = timing->write_index - static_cast<std::int64_t>(self.writtenBytes_);
    self.startKnown_ = true;
}

void PulseWavPlayer::connectContext()
{
    const Lock lock(mainloop_);
    context_ = pa_context_new(pa_threaded_mainloop_get_api(mainloop_), "Quor");
    if (!context_)
        throw NoSoundServer("Cannot make a PulseAudio client");
    pa_context_set_state_callback(context_, &PulseWavPlayer::contextStateChanged, this);
    // A desktop without a server plays through SDL2 instead: none is started.
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        throw NoSoundServer("No sound server answers: " + std::string(pa_strerror(pa_context_errno(context_))));
    const bool ready = waitForState([this] {
        const pa_context_state_t state = pa_context_get_state(context_);
        return state == PA_CONTEXT_READY ? 1 : PA_CONTEXT_IS_GOOD(state) ? 0 : -1;
    });
    if (!ready)
        throw NoSoundServer(serverError("No sound server answers").what());
}

void PulseWavPlayer::connectStream(const WavSound &sound)
{
    const Lock lock(mainloop_);
    const pa_sample_spec spec{PA_SAMPLE_S16LE, static_cast<std::uint32_t>(sound.sampleRate),
                              static_cast<std::uint8_t>(sound.channels)};
    if (!pa_sample_spec_valid(&spec))
        throw PlayerError("The sound server cannot play " + std::to_string(sound.sampleRate) + " Hz with " +
                          std::to_string(sound.channels) + " channels");
    stream_ = pa_stream_new(context_, "Kick", &spec, nullptr);
    if (!stream_)
        throw serverError("The sound server refused a stream");
    pa_stream_set_state_callback(stream_, &PulseWavPlayer::streamStateChanged, this);
    pa_stream_set_started_callback(stream_, &PulseWavPlayer::streamStarted, this);
    const pa_buffer_attr attributes = bufferAttributes(spec, kTargetLatencyUsec);
    const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_INTERPOLATE_TIMING |
                                                      PA_STREAM_AUTO_TIMING_UPDATE);
    if (pa_stream_connect_playback(stream_, nullptr, &attributes, flags, nullptr, nullptr) < 0)
        throw serverError("The sound server refused a stream");
    const bool ready = waitForState([this] {
        const pa_stream_state_t state = pa_stream_get_state(stream_);
        return state == PA_STREAM_READY ? 1 : PA_STREAM_IS_GOOD(state) ? 0 : -1;
    });
    if (!ready)
        throw serverError("The sound server refused a stream");
    streamRate_ = sound.sampleRate;
    streamChannels_ = sound.channels;
    paceUsec_ = kTargetLatencyUsec;
    corked_ = false;
}

// Called with the lock held; `state` says 1 when ready, 0 while under way
// and -1 on failure. Whether it got ready.
bool PulseWavPlayer::waitForState(const std::function<int()> &state)
{
    for (;;) {
        const int reached = state();
        if (reached != 0)
            return reached > 0;
        pa_threaded_mainloop_wait(mainloop_);
    }
}

// Called with the lock held: asks the sink for the pace of `latencyUsec`
// and corks or uncorks the stream, where that changes anything. A resting
// stream is corked, so nothing is mixed from it, and asks for a latency no
// sink offers, so the sink wakes no more often than with no stream at all (a
// corked stream's request still counts) and a server that suspends idle
// sinks suspends it (corked streams do not keep a sink in use). The stream
// holds nothing then, so the order of the two requests does not matter;
// waking takes no answer from the server, since the requests that follow
// (the sound, its start) are served after them.
void PulseWavPlayer::setPace(pa_usec_t latencyUsec, bool corked) noexcept
{
    if (latencyUsec != paceUsec_) {
        const pa_buffer_attr attributes = bufferAttributes(*pa_stream_get_sample_spec(stream_), latencyUsec);
        unrefOperation(pa_stream_set_buffer_attr(stream_, &attributes, nullptr, nullptr));
        paceUsec_ = latencyUsec;
    }
    if (corked != corked_) {
        unrefOperation(pa_stream_cork(stream_, corked ? 1 : 0, nullptr, nullptr));
        corked_ = corked;
    }
}

void PulseWavPlayer::releaseStream() noexcept
{
    if (!stream_)
        return;
    const Lock lock(mainloop_);
    pa_stream_set_state_callback(stream_, nullptr, nullptr);
    pa_stream_set_started_callback(stream_, nullptr, nullptr);
    pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
    stream_ = nullptr;
}

void PulseWavPlayer::releaseContext() noexcept
{
    if (!context_)
        return;
    const Lock lock(mainloop_);
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
}

// Called with the lock held: hands the server the whole sound, written from
// where it plays now over anything it still holds.
void PulseWavPlayer::writeFromStart()
{
    if (pa_stream_get_state(stream_) != PA_STREAM_READY)
        throw serverError("The sound server closed the stream");
    // All of it at once, beyond what the server asks for: it keeps what it
    // is given, up to the stream's maximum length of seconds.
    if (pa_stream_write(stream_, sound_.samples.data(), sound_.samples.size(), nullptr, 0,
                        PA_SEEK_RELATIVE_ON_READ) < 0)
        throw serverError("The sound server did not take the sound");
    writtenBytes_ = sound_.samples.size();
    startKnown_ = false;
    lastPlayedFrames_ = 0;
    // Starts it now, however much prebuffer the server settled on (a user's
    // PULSE_LATENCY_MSEC sets one of its own).
    unrefOperation(pa_stream_trigger(stream_, nullptr, nullptr));
    // The server's write index once it has the sound tells where it starts.
    unrefOperation(pa_stream_update_timing_info(stream_, &PulseWavPlayer::timingUpdated, this));
}

// Called with the lock held: drops what the server still holds of the sound.
void PulseWavPlayer::flush() noexcept
{
    if (writtenBytes_ > 0 && stream_ && pa_stream_get_state(stream_) == PA_STREAM_READY)
        unrefOperation(pa_stream_flush(stream_, nullptr, nullptr));
    writtenBytes_ = 0;
    startKnown_ = false;
    lastPlayedFrames_ = 0;
}

// Called with the lock held. Never goes back while the sound plays: the
// interpolated time may, by a little, when the server's report comes.
std::size_t PulseWavPlayer::framesPlayedLocked()
{
    if (!startKnown_)
        return lastPlayedFrames_;
    pa_usec_t time = 0;
    if (pa_stream_get_time(stream_, &time) < 0)
        return lastPlayedFrames_;
    const pa_sample_spec *spec = pa_stream_get_sample_spec(stream_);
    auto playedBytes = static_cast<std::int64_t>(pa_usec_to_bytes(time, spec)) - startIndex_;
    // The time lags by the sink's latency, which a sink keeps reporting once
    // the sound has run out, over silence: a stream run dry has played it all.
    const pa_timing_info *timing = pa_stream_get_timing_info(stream_);
    if (timing && !timing->playing && !timing->read_index_corrupt &&
        timing->read_index >= startIndex_ + static_cast<std::int64_t>(writtenBytes_))
        playedBytes = static_cast<std::int64_t>(writtenBytes_);
    const std::size_t frames =
        static_cast<std::size_t>(std::clamp<std::int64_t>(playedBytes, 0, static_cast<std::int64_t>(writtenBytes_))) /
        sound_.frameBytes();
    lastPlayedFrames_ = std::max(lastPlayedFrames_, frames);
    return lastPlayedFrames_;
}

PlayerError PulseWavPlayer::serverError(const std::string &what) const
{
    const int code = context_ ? pa_context_errno(context_) : PA_ERR_UNKNOWN;
    return PlayerError(what + ": " + pa_strerror(code));
}

void PulseWavPlayer::requireOpenSound() const
{
    if (!soundOpen_)
        throw PlayerError("No audio device open");
}

} // namespace quor
