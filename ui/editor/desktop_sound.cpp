// The Play of the stand-alone editor, its level meter and the auto-loop.
#include "desktop_sound.h"

#include "editor_controls.h"
#include "on_demand_player.h"
#include "quor_application.h"

#include <QCheckBox>
#include <QTimer>

#include <chrono>
#include <ctime>

namespace {
constexpr int kLoopIntervalMs = 280;
// A frame of a 60 Hz display: the meter moves no faster than it can be seen.
constexpr int kMeterFrameMs = 16;
// Quiet long enough to let the sound device go: Plays and browsing in quick
// succession keep it, and the next sound after a pause pays one open.
constexpr int kRestAfterMs = 2000;
} // namespace

DesktopSound::DesktopSound(std::unique_ptr<quor::MediaPlayer> player)
    : player_(player ? std::move(player) : std::make_unique<OnDemandPlayer>()), loopTimer_(new QTimer(this)),
      meterFrames_(new QTimer(this)), restTimer_(new QTimer(this))
{
}

DesktopSound::~DesktopSound() = default;

void DesktopSound::attach(EditorControls &ui, const quor::EngineState &engine)
{
    ui_ = &ui;
    engine_ = &engine;
    playbackControls_.emplace(ui);
    meter_.emplace(*player_, engine.wavebuf, *playbackControls_,
                   [](const quor::PlayerError &error) { QuorApplication::reportError(QString::fromUtf8(error.what())); });
    startPlaybackTimers();
}

void DesktopSound::prepare() { player_->prepare(); }

void DesktopSound::startPlaybackTimers()
{
    loopTimer_->setObjectName(QStringLiteral("Timer1"));
    loopTimer_->setInterval(kLoopIntervalMs);
    connect(loopTimer_, &QTimer::timeout, this, &DesktopSound::onLoopTimer);
    loopTimer_->start();

    // The meter moves once a frame, and only while it has something to move:
    // an idle window uses no processor time.
    meterFrames_->setTimerType(Qt::PreciseTimer);
    meterFrames_->setInterval(kMeterFrameMs);
    connect(meterFrames_, &QTimer::timeout, this, &DesktopSound::advanceMeter);

    restTimer_->setSingleShot(true);
    restTimer_->setInterval(kRestAfterMs);
    connect(restTimer_, &QTimer::timeout, this, &DesktopSound::letPlayerRest);
}

namespace {
std::uint32_t seedOfNow() { return static_cast<std::uint32_t>(std::time(nullptr)); }
} // namespace

// The click counter runs on from Play to Play, and every Play seeds the
// click's noise afresh, with the time in seconds. A kick rendered ahead for
// exactly this Play is the same sound, ready sooner.
std::unique_ptr<quor::PlaySound> DesktopSound::render(const quor::ControlPositions &positions, int clickcount)
{
    const quor::PlayInputs inputs{positions, seedOfNow(), clickcount};
    if (auto ready = renderAhead_.take(inputs))
        return ready;
    return quor::renderPlay(inputs.positions, inputs.seed, inputs.clickcount);
}

// Each kick with this second's seed first, then, for kicks with a click, the
// next second's, for a Play that comes after the turn of the second.
void DesktopSound::expectPlays(const std::vector<quor::ControlPositions> &positions, int clickcount)
{
    const std::uint32_t seed = seedOfNow();
    std::vector<quor::PlayInputs> inputs;
    for (const auto &kick : positions)
        inputs.push_back({kick, seed, clickcount});
    for (const auto &kick : positions)
        if (kick.startClick)
            inputs.push_back({kick, seed + 1, clickcount});
    renderAhead_.request(inputs);
}

void DesktopSound::stop()
{
    if (playerOpen_)
        player_->close();
    if (playbackControls_->playCaption() == quor::kStopCaption) {
        playbackControls_->setPlayCaption(quor::kPlayCaption);
        ui_->autoLoop->setChecked(false);
    }
}

void DesktopSound::soundChanged() { scratch_.write(engine_->wavebuf.fileImage()); }

void DesktopSound::play(const quor::ControlPositions &)
{
    startPlayer();
    restTimer_->stop();
    meter_->playing = 1;
    playbackControls_->setMeterPosition(engine_->parameters.gainamp);
    sinceMeterFrame_.start();
    meterFrames_->start();
}

void DesktopSound::startPlayer()
{
    player_->setFileName(scratch_.path().string());
    player_->setRepeating(ui_->autoLoop->isChecked());
    player_->open();
    playerOpen_ = true;
    player_->play();
}

void DesktopSound::advanceMeter()
{
    const std::chrono::nanoseconds elapsed(sinceMeterFrame_.nsecsElapsed());
    sinceMeterFrame_.restart();
    meter_->advance(quor::LevelMeterAndLoop::idleCallsIn(elapsed));
    if (!meter_->hasWork()) {
        meterFrames_->stop();
        restTimer_->start();
    }
}

// The sound and the meter are done: the device plays nothing but silence.
void DesktopSound::letPlayerRest()
{
    if (meterFrames_->isActive())
        return;
    player_->rest();
    playerOpen_ = false;
}

void DesktopSound::onLoopTimer() { meter_->Timer1Timer(); }

bool DesktopSound::meterRunning() const { return meterFrames_->isActive(); }
