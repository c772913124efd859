#pragma once

#include "audio_module.h"
#include "media_player.h"
#include "on_demand_module.h"

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>

// The window's player: the player of the audio module, which it loads on
// its first open() (see audio_module.h), so that the window shows without
// SDL2, the PulseAudio client and the sound server's libraries. prepare() starts the load on a
// thread of its own, and open() then waits only for what is left of it. Until then it keeps the file name
// and whether sounds repeat, and what only concerns an open sound does
// nothing. A module that cannot be loaded is a PlayerError, as any other
// failure of the player is.
class OnDemandPlayer final : public quor::MediaPlayer {
public:
    // Sees the player once it is made, before its first open (the
    // benchmarks listen there to what it hands the device).
    using LoadHook = std::function<void(quor::AudioOutputPlayer &)>;

    explicit OnDemandPlayer(std::filesystem::path module = onDemandModulePath(quor::kAudioModule), LoadHook onLoad = {});

    ~OnDemandPlayer() override;
    OnDemandPlayer(const OnDemandPlayer &) = delete;
    OnDemandPlayer &operator=(const OnDemandPlayer &) = delete;

    void prepare() noexcept override;
    void setFileName(const std::string &fileName) override;
    void setRepeating(bool repeating) override;
    void open() override;
    void play() override;
    void close() noexcept override;
    void rest() noexcept override;
    void seekToStart() override;
    void restart() override;
    void setTimeFormatBytes() override;
    long position() override;

private:
    // The module's player, made on the first call. Reached only through
    // MediaPlayer's virtual functions: the module's own code is local to it.
    quor::MediaPlayer &loaded();

    std::filesystem::path module_;
    LoadHook onLoad_;
    std::future<void *> entry_; // the module's player factory, while it loads
    std::string fileName_;
    bool repeating_ = false;
    std::unique_ptr<quor::MediaPlayer> player_;
};
