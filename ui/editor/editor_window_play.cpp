// The Play command, the level meter and the auto-loop of the editor window.
#include "editor_window.h"

#include "editor_canvas.h"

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

void EditorWindow::startPlaybackTimers()
{
    loopTimer_->setObjectName(QStringLiteral("Timer1"));
    loopTimer_->setInterval(kLoopIntervalMs);
    connect(loopTimer_, &QTimer::timeout, this, &EditorWindow::onLoopTimer);
    loopTimer_->start();

    // The meter moves once a frame, and only while it has something to move:
    // an idle window uses no processor time.
    meterFrames_->setTimerType(Qt::PreciseTimer);
    meterFrames_->setInterval(kMeterFrameMs);
    connect(meterFrames_, &QTimer::timeout, this, &EditorWindow::advanceMeter);

    restTimer_->setSingleShot(true);
    restTimer_->setInterval(kRestAfterMs);
    connect(restTimer_, &QTimer::timeout, this, &EditorWindow::letPlayerRest);
}

void EditorWindow::play()
{
    if (playerOpen_)
        player_->close();
    if (playbackControls_.playCaption() == quor::kStopCaption) {
        playbackControls_.setPlayCaption(quor::kPlayCaption);
        ui_.autoLoop->setChecked(false);
    }
    renderSound();
    startPlayer();
    restTimer_->stop();
    meter_.playing = 1;
    playbackControls_.setMeterPosition(engine_.parameters.gainamp);
    sinceMeterFrame_.start();
    meterFrames_->start();
}

// What Play makes of the current settings, without playing it (an export
// before the first Play renders it too). The click counter runs on from
// Play to Play. The envelope graph already follows every move of its
// controls.
void EditorWindow::renderSound()
{
    const auto sound =
        quor::renderPlay(controls_.positions(), static_cast<std::uint32_t>(std::time(nullptr)), engine_.clickcount);
    engine_.wavebuf = sound->image;
    engine_.clickcount = sound->clickcount;
    soundRendered_ = true;
    renderedPositions_ = controls_.positions();
    showWhetherSoundIsStale();
    showSound();
}

// Moving a control does not play; until the next Play the waveform, the
// export and the drag keep the sound of the last one, and the waveform says
// so. Before any sound was made the export renders the controls: nothing is stale.
void EditorWindow::showWhetherSoundIsStale()
{
    canvas_->setSoundStale(soundRendered_ && controls_.positions() != renderedPositions_);
}

void EditorWindow::showSound()
{
    engine_.wavebuf.writeHeader();
    scratch_.write(engine_.wavebuf.fileImage());
    canvas_->update();
}

void EditorWindow::startPlayer()
{
    player_->setFileName(scratch_.path().string());
    player_->setRepeating(ui_.autoLoop->isChecked());
    player_->open();
    playerOpen_ = true;
    player_->play();
}

void EditorWindow::advanceMeter()
{
    const std::chrono::nanoseconds elapsed(sinceMeterFrame_.nsecsElapsed());
    sinceMeterFrame_.restart();
    meter_.advance(quor::LevelMeterAndLoop::idleCallsIn(elapsed));
    if (!meter_.hasWork()) {
        meterFrames_->stop();
        restTimer_->start();
    }
}

// The sound and the meter are done: the device plays nothing but silence.
void EditorWindow::letPlayerRest()
{
    if (meterFrames_->isActive())
        return;
    player_->rest();
    playerOpen_ = false;
}

void EditorWindow::onLoopTimer() { meter_.Timer1Timer(); }

bool EditorWindow::meterRunning() const { return meterFrames_->isActive(); }
