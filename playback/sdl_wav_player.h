#pragma once

#include "media_player.h"
#include "wav_file.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <thread>

namespace quor {

// Plays a 16-bit PCM WAV file on the desktop's sound output through SDL2
// (PipeWire, PulseAudio, ALSA or JACK, whichever SDL finds). The whole sound
// is read at open(); the audio thread only copies it out of memory.
//
// close() silences the sound at once and leaves the release of the device to
// a thread of its own: SDL lets a closing device drain two buffers first,
// which would otherwise hold up the next Play.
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
    void startAudio();
    void stopAudio() noexcept;
    void requireOpenDevice() const;
    void finishRelease() noexcept;

    std::string fileName_;
    bool audioStarted_ = false; // this player holds a reference on SDL's audio subsystem
    std::uint32_t device_ = 0;  // 0 while closed
    std::thread releasing_;     // closes the last device
    bool countsBytes_ = false;
    WavSound sound_;

    // Shared with the audio thread: only touched under the device lock.
    std::size_t framesPlayed_ = 0;
    bool running_ = false;
};

} // namespace quor
