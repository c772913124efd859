#include "sdl_wav_player.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <system_error>
#include <utility>

namespace quor {
namespace {

// A sound played once leaves with the running device's next buffer, at most
// this far away: 2.9 ms at 44,100 Hz.
constexpr Uint16 kSingleSoundBufferFrames = 128;
// A repeating sound restarts on a timer tick anyway; longer buffers halve
// what the device's thread costs, and restart it within 11.6 ms of the tick.
constexpr Uint16 kRepeatingSoundBufferFrames = 512;

std::string sdlErrorText()
{
    const char *text = SDL_GetError();
    return *text ? text : "Unknown error code";
}

PlayerError noOutputDevice()
{
    return PlayerError("No audio output device is available: " + sdlErrorText());
}

// Holds the device lock so the audio thread sees the fields change together.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock &) = delete;
    DeviceLock &operator=(const DeviceLock &) = delete;

private:
    SDL_AudioDeviceID device_;
};

} // namespace

SdlWavPlayer::~SdlWavPlayer()
{
    rest();
    stopAudio();
}

void SdlWavPlayer::setFileName(const std::string &fileName)
{
    fileName_ = fileName;
}

void SdlWavPlayer::setRepeating(bool repeating)
{
    repeating_ = repeating;
}

void SdlWavPlayer::open()
{
    close();
    WavSound sound = readWavFile(fileName_);
    // A device lost since (a sound server that went away) is opened afresh.
    if (!deviceSuits(sound) || SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED) {
        rest();
        finishRelease(); // an output may take one device at a time
        openDevice(sound);
    }
    {
        const DeviceLock lock(device_);
        std::swap(sound_, sound);
        framesPlayed_ = 0;
        running_ = false;
    }
    countsBytes_ = false;
    soundOpen_ = true;
}

void SdlWavPlayer::play()
{
    requireOpenSound();
    const DeviceLock lock(device_);
    if (framesPlayed_ == sound_.frameCount())
        framesPlayed_ = 0;
    running_ = true;
}

void SdlWavPlayer::close() noexcept
{
    if (!soundOpen_)
        return;
    WavSound released;
    {
        const DeviceLock lock(device_);
        running_ = false;
        std::swap(sound_, released);
        framesPlayed_ = 0;
    }
    soundOpen_ = false;
}

void SdlWavPlayer::rest() noexcept
{
    close();
    if (device_ == 0)
        return;
    finishRelease();
    try {
        releasing_ = std::thread(SDL_CloseAudioDevice, device_);
    } catch (const std::system_error &) {
        SDL_CloseAudioDevice(device_);
    }
    device_ = 0;
}

void SdlWavPlayer::seekToStart()
{
    requireOpenSound();
    const DeviceLock lock(device_);
    framesPlayed_ = 0;
    running_ = false;
}

void SdlWavPlayer::setTimeFormatBytes()
{
    if (soundOpen_)
        countsBytes_ = true;
}

long SdlWavPlayer::position()
{
    if (!soundOpen_)
        return 0;
    std::size_t frames = 0;
    {
        const DeviceLock lock(device_);
        frames = framesPlayed_;
    }
    return positionOf(frames, countsBytes_, deviceRate_);
}

void SdlWavPlayer::fillBuffer(void *player, std::uint8_t *stream, int length)
{
    auto &self = *static_cast<SdlWavPlayer *>(player);
    std::size_t copied = 0;
    if (self.running_) {
        const std::size_t frameBytes = self.sound_.frameBytes();
        const std::size_t frames =
            std::min(static_cast<std::size_t>(length) / frameBytes, self.sound_.frameCount() - self.framesPlayed_);
        copied = frames * frameBytes;
        std::memcpy(stream, self.sound_.samples.data() + self.framesPlayed_ * frameBytes, copied);
        self.framesPlayed_ += frames;
        self.running_ = self.framesPlayed_ < self.sound_.frameCount();
    }
    std::memset(stream + copied, 0, static_cast<std::size_t>(length) - copied);
    if (self.onDelivery)
        self.onDelivery({stream, static_cast<std::size_t>(length)});
}

std::uint16_t SdlWavPlayer::bufferFrames() const
{
    return repeating_ ? kRepeatingSoundBufferFrames : kSingleSoundBufferFrames;
}

bool SdlWavPlayer::deviceSuits(const WavSound &sound) const
{
    return device_ != 0 && deviceRate_ == sound.sampleRate && deviceChannels_ == sound.channels &&
           deviceBufferFrames_ == bufferFrames();
}

void SdlWavPlayer::openDevice(const WavSound &sound)
{
    startAudio();
    SDL_AudioSpec wanted{};
    wanted.freq = sound.sampleRate;
    wanted.format = AUDIO_S16LSB;
    wanted.channels = static_cast<Uint8>(sound.channels);
    wanted.samples = bufferFrames();
    wanted.callback = &SdlWavPlayer::fillBuffer;
    wanted.userdata = this;
    // No changes allowed: SDL converts to whatever the output really takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        const PlayerError error = noOutputDevice();
        // Let the next open look for a backend afresh: a sound server may
        // have started in the meantime.
        stopAudio();
        throw error;
    }
    deviceRate_ = sound.sampleRate;
    deviceChannels_ = sound.channels;
    deviceBufferFrames_ = wanted.samples;
    SDL_PauseAudioDevice(device_, 0); // silence until a play()
}

void SdlWavPlayer::startAudio()
{
    if (audioStarted_)
        return;
    // SDL would take SIGINT and SIGTERM for an event loop the program does
    // not have, and the process could no longer be asked to end.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw noOutputDevice();
    audioStarted_ = true;
}

void SdlWavPlayer::stopAudio() noexcept
{
    finishRelease();
    if (!audioStarted_)
        return;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioStarted_ = false;
}

void SdlWavPlayer::finishRelease() noexcept
{
    if (releasing_.joinable())
        releasing_.join();
}

void SdlWavPlayer::requireOpenSound() const
{
    if (!soundOpen_)
        throw PlayerError("No audio device open");
}

} // namespace quor
