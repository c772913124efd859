#pragma once

#include "audio_output_player.h"
#include "wav_file.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>

namespace quor {

// Plays a 16-bit PCM WAV file on the desktop's sound output through SDL2
// (PipeWire, PulseAudio, ALSA or JACK, whichever SDL finds). The whole sound
// is read at open(); the audio thread only copies it out of memory. The
// window plays through it where no PulseAudio server (nor PipeWire's pulse
// server) answers, or where asked to (see audio_output_choice.h).
//
// The device is kept from one sound to the next while their rate, channels
// and buffer size agree: an output may allow one open at a time (SDL's dummy
// driver, a bare ALSA device), and opening a sound server's stream takes
// longer than a Play may. The buffers are short for a sound played once, so
// it leaves with the running device's next buffer, and longer for a
// repeating sound, which spares the processor. The device plays silence
// between sounds until rest() lets it go. SDL's
// pause would not spare that: a paused device goes on feeding its output
// silence, and one that stops feeding a sound server finds what it writes
// next dropped as late. The release runs on a thread of its own, since SDL
// lets a closing device drain two buffers first; the next open() waits for it.
//
// position() counts sample frames handed to the device (see
// AudioOutputPlayer::positionOf for its "bytes" format).
class SdlWavPlayer final : public AudioOutputPlayer {
public:
    SdlWavPlayer() = default;
    ~SdlWavPlayer() override;
    SdlWavPlayer(const SdlWavPlayer &) = delete;
    SdlWavPlayer &operator=(const SdlWavPlayer &) = delete;

    void setFileName(const std::string &fileName) override;
    void setRepeating(bool repeating) override;
    void open() override;
    void play() override;
    void close() noexcept override;
    void rest() noexcept override;
    void seekToStart() override;
    void setTimeFormatBytes() override;
    long position() override;

private:
    static void fillBuffer(void *player, std::uint8_t *stream, int length);
    std::uint16_t bufferFrames() const;
    bool deviceSuits(const WavSound &sound) const;
    void openDevice(const WavSound &sound);
    void startAudio();
    void stopAudio() noexcept;
    void requireOpenSound() const;
    void finishRelease() noexcept;

    std::string fileName_;
    bool audioStarted_ = false; // this player holds a reference on SDL's audio subsystem
    std::uint32_t device_ = 0;  // 0 while none is open
    int deviceRate_ = 0;        // what the device was opened for
    int deviceChannels_ = 0;
    std::uint16_t deviceBufferFrames_ = 0;
    bool repeating_ = false;
    std::thread releasing_; // closes the last device
    bool soundOpen_ = false; // from open() to close()
    bool countsBytes_ = false;

    // Shared with the audio thread: only touched under the device lock.
    WavSound sound_;
    std::size_t framesPlayed_ = 0;
    bool running_ = false;
};

} // namespace quor
