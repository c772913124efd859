#pragma once

#include "audio_output_player.h"

#include <memory>
#include <string>

namespace quor {

// The window's player, as the audio module makes it: at the first open() it
// chooses the sound server's own stream where a PulseAudio server (or
// PipeWire's pulse server) answers, which is handed each sound whole, and
// SDL2 otherwise (ALSA, JACK, or outputs that allow one device at a time).
// A server that goes away later is looked for again at the next open(), and
// SDL2 is taken when it no longer answers.
//
// QUOR_AUDIO_OUTPUT=sdl or =pulse in the environment decides instead; so
// does SDL_AUDIODRIVER naming another output than PulseAudio's or
// PipeWire's, which keeps SDL's disk and dummy drivers for testing.
class AudioOutputChoice final : public AudioOutputPlayer {
public:
    AudioOutputChoice() = default;
    ~AudioOutputChoice() override;

    void setFileName(const std::string &fileName) override;
    void setRepeating(bool repeating) override;
    void prepare() noexcept override;
    void open() override;
    void play() override;
    void close() noexcept override;
    void rest() noexcept override;
    void seekToStart() override;
    void restart() override;
    void setTimeFormatBytes() override;
    long position() override;

    // Which output the player chose: "PulseAudio", "SDL2", or "" before the first open().
    const char *outputName() const;

private:
    void choose(bool serverTried);
    MediaPlayer &chosen();

    std::string fileName_;
    bool repeating_ = false;
    bool onServer_ = false;
    std::unique_ptr<AudioOutputPlayer> chosen_;
};

} // namespace quor
