// The Play command, the level meter and the auto-loop of the editor window.
#include "editor_window.h"

#include "editor_canvas.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

#include <ctime>

namespace {
constexpr int kLoopIntervalMs = 280;
} // namespace

void EditorWindow::startPlaybackTimers()
{
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kLoopIntervalMs);
    connect(Timer1, &QTimer::timeout, this, &EditorWindow::Timer1Timer);
    Timer1->start();

    // The meter runs whenever the event loop is idle, but only while it has
    // something to move: an idle window uses no processor time.
    idleTask_->setInterval(0);
    connect(idleTask_, &QTimer::timeout, this, &EditorWindow::AppIdle);
}

void EditorWindow::Button1Click()
{
    if (mediaopen == 1)
        MediaPlayer1->close();
    if (playbackControls_.playCaption() == quor::kStopCaption) {
        playbackControls_.setPlayCaption(quor::kPlayCaption);
        ui_.CheckBox7->setChecked(false);
    }
    renderSound();
    playwave();
    meter_.playing = 1;
    playbackControls_.setMeterPosition(engine_.parameters.gainamp);
    idleTask_->start();
}

// What Play makes of the current settings, without playing it (an export
// before the first Play renders it too).
void EditorWindow::renderSound()
{
    calcfreq(); // also redraws the envelope graph
    TrackBar2Change();
    const auto sound = quor::renderPlay(currentPositions(), static_cast<std::uint32_t>(std::time(nullptr)), engine_.clickcount);
    engine_.wavebuf = sound->image;
    engine_.clickcount = sound->clickcount;
    showview();
}

void EditorWindow::showview()
{
    engine_.wavebuf.writeHeader();
    scratch_.write(engine_.wavebuf.fileImage());
    canvas_->update();
}

void EditorWindow::playwave()
{
    MediaPlayer1->setFileName(scratch_.path().string());
    MediaPlayer1->open();
    mediaopen = 1;
    MediaPlayer1->play();
}

void EditorWindow::AppIdle()
{
    meter_.AppIdle();
    if (!meter_.idleHasWork())
        idleTask_->stop();
}

void EditorWindow::Timer1Timer() { meter_.Timer1Timer(); }

bool EditorWindow::idleTaskRunning() const { return idleTask_->isActive(); }
