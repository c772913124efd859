// The Play command, the level meter and the auto-loop of the editor window.
#include "editor_window.h"

#include "editor_canvas.h"

#include <QCheckBox>
#include <QTimer>

#include <ctime>

namespace {
constexpr int kLoopIntervalMs = 280;
} // namespace

void EditorWindow::startPlaybackTimers()
{
    loopTimer_->setObjectName(QStringLiteral("Timer1"));
    loopTimer_->setInterval(kLoopIntervalMs);
    connect(loopTimer_, &QTimer::timeout, this, &EditorWindow::onLoopTimer);
    loopTimer_->start();

    // The meter runs whenever the event loop is idle, but only while it has
    // something to move: an idle window uses no processor time.
    idleTask_->setInterval(0);
    connect(idleTask_, &QTimer::timeout, this, &EditorWindow::advanceMeter);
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
    meter_.playing = 1;
    playbackControls_.setMeterPosition(engine_.parameters.gainamp);
    idleTask_->start();
}

// What Play makes of the current settings, without playing it (an export
// before the first Play renders it too). The click counter runs on from
// Play to Play.
void EditorWindow::renderSound()
{
    rebuildPitchCurve(); // the graph shows the second oscillator's interval from now on
    const auto sound =
        quor::renderPlay(controls_.positions(), static_cast<std::uint32_t>(std::time(nullptr)), engine_.clickcount);
    engine_.wavebuf = sound->image;
    engine_.clickcount = sound->clickcount;
    soundRendered_ = true;
    showSound();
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
    player_->open();
    playerOpen_ = true;
    player_->play();
}

void EditorWindow::advanceMeter()
{
    meter_.AppIdle();
    if (!meter_.idleHasWork())
        idleTask_->stop();
}

void EditorWindow::onLoopTimer() { meter_.Timer1Timer(); }

bool EditorWindow::idleTaskRunning() const { return idleTask_->isActive(); }
