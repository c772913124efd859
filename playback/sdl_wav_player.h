#pragma once

#include "media_player.h"
#include "wav_file.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>

namespace quor {

// Plays a 16-bit PCM WAV file on the desktop's sound output through SDL2
// (PipeWire, PulseAudio, ALSA or JACK, whichever SDL finds). The whole sound
// is read at open(); the audio thread only copies it out of memory.
//
// The device is opened once and kept for every later sound of the same rate
// and channels: an output may allow one open at a time (SDL's dummy driver,
// a bare ALSA device), and opening a sound server's stream takes longer than
// a Play may. Between sounds the device rests: once nothing is left to hand
// over, the audio thread waits for the next play() instead of feeding the
// output silence (SDL's own pause would go on feeding it), so a quiet
// window costs no processor time, and the next sound leaves at once.
//
// position() counts sample frames handed to the device. In "bytes" format it
// reports that count as it is: the level meter reads it as a byte offset, and
// counting frames keeps a restarted sound below the meter's stop threshold
// until the next auto-loop tick.
class SdlWavPlayer final : public MediaPlayer {
public:
    SdlWavPlayer() = default;
    ~SdlWavPlayer() override;
    SdlWavPlayer(const SdlWavPlayer &) = delete;
    SdlWavPlayer &operator=(const SdlWavPlayer &) = delete;

    void setFileName(const std::string &fileName) override;
    void open() override;
    void play() override;
    void close() noexcept override;
    void seekToStart() override;
    void setTimeFormatBytes() override;
    long position() override;

    // For measuring: called on the audio thread with every buffer handed to
    // the device. Set it while no device is open.
    std::function<void(std::span<const std::uint8_t> buffer)> onDelivery;

private:
    static void fillBuffer(void *player, std::uint8_t *stream, int length);
    bool deviceSuits(const WavSound &sound) const;
    void openDevice(const WavSound &sound);
    void releaseDevice() noexcept;
    void startAudio();
    void stopAudio() noexcept;
    void requireOpenSound() const;

    std::string fileName_;
    bool audioStarted_ = false; // this player holds a reference on SDL's audio subsystem
    std::uint32_t device_ = 0;  // 0 while none is open
    int deviceRate_ = 0;        // what the device was opened for
    int deviceChannels_ = 0;
    bool soundOpen_ = false; // from open() to close()
    bool countsBytes_ = false;

    // Shared with the audio thread: only touched under mutex_.
    std::mutex mutex_;
    std::condition_variable wake_; // the audio thread rests on it
    WavSound sound_;
    std::size_t framesPlayed_ = 0;
    bool running_ = false;
    bool releasing_ = false; // the device is being closed: no resting
};

} // namespace quor
