#include "on_demand_player.h"

#include "sdl_wav_player.h"

#include <exception>
#include <utility>

OnDemandPlayer::OnDemandPlayer(std::filesystem::path module, LoadHook onLoad)
    : module_(std::move(module)), onLoad_(std::move(onLoad))
{
}

quor::MediaPlayer &OnDemandPlayer::loaded()
{
    if (!player_) {
        quor::SdlWavPlayer *made = nullptr;
        try {
            made = reinterpret_cast<quor::NewSdlWavPlayer>(onDemandModuleEntry(module_, quor::kNewSdlWavPlayerEntry))();
        } catch (const std::exception &error) {
            throw quor::PlayerError(error.what());
        }
        player_.reset(made);
        if (onLoad_)
            onLoad_(*made);
        player_->setFileName(fileName_);
        player_->setRepeating(repeating_);
    }
    return *player_;
}

void OnDemandPlayer::setFileName(const std::string &fileName)
{
    fileName_ = fileName;
    if (player_)
        player_->setFileName(fileName);
}

void OnDemandPlayer::setRepeating(bool repeating)
{
    repeating_ = repeating;
    if (player_)
        player_->setRepeating(repeating);
}

void OnDemandPlayer::open() { loaded().open(); }

void OnDemandPlayer::play() { loaded().play(); }

void OnDemandPlayer::close() noexcept
{
    if (player_)
        player_->close();
}

void OnDemandPlayer::rest() noexcept
{
    if (player_)
        player_->rest();
}

void OnDemandPlayer::seekToStart() { loaded().seekToStart(); }

void OnDemandPlayer::setTimeFormatBytes()
{
    if (player_)
        player_->setTimeFormatBytes();
}

long OnDemandPlayer::position() { return player_ ? player_->position() : 0; }
