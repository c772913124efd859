/*
 * Puts off loading the audio module. prepare starts the factory lookup as a future. loaded() waits
 * for it, makes the player, runs the hook, then passes on the file name and repeat setting kept so
 * far. open, play, seekToStart and restart load on demand, while calls that concern only an open
 * sound do nothing before then.
 */
#include "on_demand_player.h"

#include "audio_output_player.h"

#include <exception>
#include <system_error>
#include <utility>

OnDemandPlayer::OnDemandPlayer(std::filesystem::path module, LoadHook onLoad)
    : module_(std::move(module)), onLoad_(std::move(onLoad))
{
}

// A load still under way is waited for: the module stays loaded either way.
OnDemandPlayer::~OnDemandPlayer() = default;

void OnDemandPlayer::prepare() noexcept
{
    // Once a player exists or a load is pending, nothing new starts, so calling prepare again does
    // nothing.
    if (player_ || entry_.valid())
        return;
    const auto load = [module = module_] { return onDemandModuleEntry(module, quor::kNewAudioOutputPlayerEntry); };
    try {
        entry_ = std::async(std::launch::async, load);
    } catch (const std::system_error &) {
        entry_ = std::async(std::launch::deferred, load); // no thread to spare: the load waits for open()
    }
}

quor::MediaPlayer &OnDemandPlayer::loaded()
{
    if (!player_) {
        // This reuses a pending load, or starts one that get() then waits for.
        prepare();
        quor::AudioOutputPlayer *made = nullptr;
        try {
            made = reinterpret_cast<quor::NewAudioOutputPlayer>(entry_.get())(); // a failed load is tried again next time
        } catch (const std::exception &error) {
            throw quor::PlayerError(error.what());
        }
        // The made player is owned before the hook runs.
        player_.reset(made);
        if (onLoad_)
            onLoad_(*made);
        // Settings given before the load reach the player now, after the hook has seen it.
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

void OnDemandPlayer::restart() { loaded().restart(); }

void OnDemandPlayer::setTimeFormatBytes()
{
    if (player_)
        player_->setTimeFormatBytes();
}

// With no player made yet, nothing has played, so the position is 0.
long OnDemandPlayer::position() { return player_ ? player_->position() : 0; }
