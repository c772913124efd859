#pragma once

#include "audio_output_player.h"
#include "wav_file.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

struct pa_threaded_mainloop;
struct pa_context;
struct pa_stream;

namespace quor {

// No PulseAudio server (nor PipeWire's pulse server) answered.
class NoSoundServer : public PlayerError {
public:
    using PlayerError::PlayerError;
};

// Plays a 16-bit PCM WAV file through a PulseAudio server (PipeWire's pulse
// server included) by writing the whole sound into a playback stream at
// play(). The server then holds all of it before its first sample is played,
// so no deadline rests on this process while it plays: a busy machine can
// hold up our threads, and the sound still arrives whole. The stream asks
// for a short latency, so a sound starts within a few milliseconds, and a
// small prebuffer, which the whole sound fills at once.
//
// The connection and the stream are kept from one sound to the next while
// rate and channels agree, also through rest(): a stream made anew starts
// tens of milliseconds late through PipeWire, or on a sink the server
// suspended while nothing played, where a kept one starts within a few.
// Between sounds the stream holds nothing, and neither this process nor the
// server feeds it. Resting, it is corked and asks for no pace of its own (see
// setPace), so the server wakes no more often than without it, and the next
// open() wakes it. A repeating sound asks for a slower pace.
//
// position() counts sample frames played by the server (as its timing
// reports, interpolated in between; see AudioOutputPlayer::positionOf).
class PulseWavPlayer final : public AudioOutputPlayer {
public:
    PulseWavPlayer();
    ~PulseWavPlayer() override;
    PulseWavPlayer(const PulseWavPlayer &) = delete;
    PulseWavPlayer &operator=(const PulseWavPlayer &) = delete;

    void setFileName(const std::string &fileName) override;
    void setRepeating(bool repeating) override;
    // Throws NoSoundServer when no server answers.
    void open() override;
    void play() override;
    void close() noexcept override;
    void rest() noexcept override;
    void seekToStart() override;
    void restart() override;
    void setTimeFormatBytes() override;
    long position() override;

    // The frames written to the server and not yet played there, as the
    // server reports them now. Throws PlayerError without an open sound.
    std::size_t framesQueued();

private:
    class Lock;
    static void contextStateChanged(pa_context *context, void *player);
    static void streamStateChanged(pa_stream *stream, void *player);
    static void streamStarted(pa_stream *stream, void *player);
    static void timingUpdated(pa_stream *stream, int success, void *player);
    static void timingAnswered(pa_stream *stream, int success, void *player);

    void connectContext();
    void connectStream(const WavSound &sound);
    void setPace(std::uint64_t latencyUsec, bool corked) noexcept;
    void releaseStream() noexcept;
    void releaseContext() noexcept;
    bool waitForState(const std::function<int()> &state);
    void flush() noexcept;
    void writeFromStart();
    void requireOpenSound() const;
    std::size_t framesPlayedLocked();
    PlayerError serverError(const std::string &what) const;

    pa_threaded_mainloop *mainloop_ = nullptr;
    pa_context *context_ = nullptr;
    pa_stream *stream_ = nullptr;
    int streamRate_ = 0;
    int streamChannels_ = 0;
    bool repeating_ = false;
    std::uint64_t paceUsec_ = 0; // the latency the stream asks for
    bool corked_ = false;
    std::string fileName_;
    bool soundOpen_ = false;
    bool countsBytes_ = false;

    // Shared with the mainloop's thread: only touched under its lock.
    WavSound sound_;
    std::size_t writtenBytes_ = 0;  // of the sound, from its start, since the last flush
    bool startKnown_ = false;       // whether startIndex_ holds where the written sound starts
    std::int64_t startIndex_ = 0;   // in the stream's byte count
    std::size_t lastPlayedFrames_ = 0;
};

} // namespace quor
