#include "sdl_wav_player.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <system_error>

namespace quor {
namespace {

// Short enough for the level meter to follow the sound closely.
constexpr Uint16 kDeviceBufferFrames = 512;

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
    close();
    stopAudio();
}

void SdlWavPlayer::setFileName(const std::string &fileName)
{
    fileName_ = fileName;
}

void SdlWavPlayer::open()
{
    close();
    sound_ = readWavFile(fileName_);
    startAudio();
    countsBytes_ = false;
    framesPlayed_ = 0;
    running_ = false;

    SDL_AudioSpec wanted{};
    wanted.freq = sound_.sampleRate;
    wanted.format = AUDIO_S16LSB;
    wanted.channels = static_cast<Uint8>(sound_.channels);
    wanted.samples = kDeviceBufferFrames;
    wanted.callback = &SdlWavPlayer::fillBuffer;
    wanted.userdata = this;
    // No changes allowed: SDL converts to whatever the output really takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        const PlayerError error = noOutputDevice();
        // Let the next open look for a backend afresh: a sound server may
        // have started in the meantime.
        stopAudio();
        sound_ = {};
        throw error;
    }
}

void SdlWavPlayer::play()
{
    requireOpenDevice();
    {
        const DeviceLock lock(device_);
        if (framesPlayed_ == sound_.frameCount())
            framesPlayed_ = 0;
        running_ = true;
    }
    SDL_PauseAudioDevice(device_, 0);
}

void SdlWavPlayer::close() noexcept
{
    if (device_ == 0)
        return;
    // A paused device no longer calls fillBuffer: the sound stops here, and
    // nothing of this player is used by the device any more.
    SDL_PauseAudioDevice(device_, 1);
    finishRelease();
    try {
        releasing_ = std::thread(SDL_CloseAudioDevice, device_);
    } catch (const std::system_error &) {
        SDL_CloseAudioDevice(device_);
    }
    device_ = 0;
    sound_ = {};
}

void SdlWavPlayer::seekToStart()
{
    requireOpenDevice();
    const DeviceLock lock(device_);
    framesPlayed_ = 0;
    running_ = false;
}

void SdlWavPlayer::setTimeFormatBytes()
{
    if (device_ != 0)
        countsBytes_ = true;
}

long SdlWavPlayer::position()
{
    if (device_ == 0)
        return 0;
    std::size_t frames = 0;
    {
        const DeviceLock lock(device_);
        frames = framesPlayed_;
    }
    if (countsBytes_)
        return static_cast<long>(frames);
    return static_cast<long>(frames * 1000 / static_cast<std::size_t>(sound_.sampleRate)); // milliseconds
}

void SdlWavPlayer::fillBuffer(void *player, std::uint8_t *stream, int length)
{
    auto &self = *static_cast<SdlWavPlayer *>(player);
    const std::size_t frameBytes = self.sound_.frameBytes();
    const std::size_t wanted = static_cast<std::size_t>(length) / frameBytes;
    std::size_t copied = 0;
    if (self.running_) {
        copied = std::min(wanted, self.sound_.frameCount() - self.framesPlayed_);
        std::memcpy(stream, self.sound_.samples.data() + self.framesPlayed_ * frameBytes, copied * frameBytes);
        self.framesPlayed_ += copied;
        self.running_ = self.framesPlayed_ < self.sound_.frameCount();
    }
    std::memset(stream + copied * frameBytes, 0, static_cast<std::size_t>(length) - copied * frameBytes);
    if (self.onDelivery)
        self.onDelivery({stream, static_cast<std::size_t>(length)});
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

void SdlWavPlayer::requireOpenDevice() const
{
    if (device_ == 0)
        throw PlayerError("No audio device open");
}

} // namespace quor
