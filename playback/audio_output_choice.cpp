/*
 * Forwards every player call to a player picked at the first open(), either the sound server's
 * stream or SDL2. Settings given before a pick are kept in fields and handed to each new player in
 * choose(). When the server fails to connect in open(), the pick is made again with the server
 * marked as tried.
 */
#include "audio_output_choice.h"

#include "pulse_wav_player.h"
#include "sdl_wav_player.h"

#include <cstdlib>
#include <string_view>

namespace quor {
namespace {

enum class Output { server, sdl, serverOrSdl };

Output wantedOutput()
{
    // Only the exact values "sdl" and "pulse" decide; any other value falls through to the
    // SDL_AUDIODRIVER test.
    const char *asked = std::getenv("QUOR_AUDIO_OUTPUT");
    if (asked && std::string_view(asked) == "sdl")
        return Output::sdl;
    if (asked && std::string_view(asked) == "pulse")
        return Output::server;
    const char *sdlDriver = std::getenv("SDL_AUDIODRIVER");
    // An empty driver name counts as unset.
    if (sdlDriver && *sdlDriver && std::string_view(sdlDriver) != "pulseaudio" &&
        std::string_view(sdlDriver) != "pipewire")
        return Output::sdl;
    return Output::serverOrSdl;
}

} // namespace

AudioOutputChoice::~AudioOutputChoice() = default;

void AudioOutputChoice::setFileName(const std::string &fileName)
{
    fileName_ = fileName;
    if (chosen_)
        chosen_->setFileName(fileName);
}

void AudioOutputChoice::setRepeating(bool repeating)
{
    repeating_ = repeating;
    if (chosen_)
        chosen_->setRepeating(repeating);
}

void AudioOutputChoice::prepare() noexcept
{
    if (chosen_)
        chosen_->prepare();
}

void AudioOutputChoice::open()
{
    if (!chosen_)
        choose(false);
    try {
        chosen_->open();
    } catch (const NoSoundServer &) {
        // When the server was asked for by name, its failure is the caller's error, not a reason
        // to switch.
        if (wantedOutput() == Output::server)
            throw;
        // With serverTried set, choose() picks SDL2 here; a failure of this second open() reaches
        // the caller.
        choose(true);
        chosen_->open();
    }
}

void AudioOutputChoice::play() { chosen().play(); }

void AudioOutputChoice::close() noexcept
{
    if (chosen_)
        chosen_->close();
}

void AudioOutputChoice::rest() noexcept
{
    if (chosen_)
        chosen_->rest();
}

void AudioOutputChoice::seekToStart() { chosen().seekToStart(); }

void AudioOutputChoice::restart() { chosen().restart(); }

void AudioOutputChoice::setTimeFormatBytes()
{
    if (chosen_)
        chosen_->setTimeFormatBytes();
}

long AudioOutputChoice::position() { return chosen_ ? chosen_->position() : 0; }

const char *AudioOutputChoice::outputName() const
{
    if (!chosen_)
        return "";
    return onServer_ ? "PulseAudio" : "SDL2";
}

// Makes the player of the output wanted; `serverTried` when the server just
// did not answer.
void AudioOutputChoice::choose(bool serverTried)
{
    // The old player is rested before it is replaced, so its device or stream is let go first.
    if (chosen_)
        chosen_->rest();
    const Output wanted = wantedOutput();
    onServer_ = wanted == Output::server || (wanted == Output::serverOrSdl && !serverTried);
    if (onServer_)
        chosen_ = std::make_unique<PulseWavPlayer>();
    else
        chosen_ = std::make_unique<SdlWavPlayer>();
    // The new player never saw earlier setters, so the kept hook and settings are copied into it.
    chosen_->onDelivery = onDelivery;
    chosen_->setFileName(fileName_);
    chosen_->setRepeating(repeating_);
}

MediaPlayer &AudioOutputChoice::chosen()
{
    // play(), seekToStart() and restart() before any open() end here.
    if (!chosen_)
        throw PlayerError("No audio device open");
    return *chosen_;
}

} // namespace quor
