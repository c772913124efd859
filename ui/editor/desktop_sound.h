#pragma once

#include "level_meter_and_loop.h"
#include "media_player.h"
#include "render_ahead.h"
#include "scratch_file.h"
#include "sound_output.h"
#include "window_playback_controls.h"

#include <QElapsedTimer>

#include <filesystem>
#include <memory>
#include <optional>

class QTimer;

// The stand-alone editor's sound: each Play is written to a scratch file
// and played on the desktop's sound output, with the level meter following
// it and "AutoLoop" repeating it. Every Play's click is seeded anew.
class DesktopSound final : public SoundOutput {
    Q_OBJECT

public:
    // Plays through `player`, or through the desktop's sound output when
    // none is given (tests pass a player of their own).
    explicit DesktopSound(std::unique_ptr<quor::MediaPlayer> player = nullptr);
    ~DesktopSound() override;

    void attach(EditorControls &ui, const quor::EngineState &engine) override;
    void prepare() override;
    std::unique_ptr<quor::PlaySound> render(const quor::ControlPositions &positions, int clickcount) override;
    void expectPlays(const std::vector<quor::ControlPositions> &positions, int clickcount) override;
    void stop() override;
    void soundChanged() override;
    void play(const quor::ControlPositions &positions) override;

    int playing() const { return meter_->playing; }
    // Whether the meter's frame timer runs; it does only while the meter has work.
    bool meterRunning() const;
    bool playerOpen() const { return playerOpen_; }
    const std::filesystem::path &scratchFilePath() const { return scratch_.path(); }
    void onLoopTimer();

private:
    void startPlaybackTimers();
    void startPlayer();
    void advanceMeter();
    void letPlayerRest();

    std::unique_ptr<quor::MediaPlayer> player_;
    quor::ScratchFile scratch_;
    quor::RenderAhead renderAhead_;
    const quor::EngineState *engine_ = nullptr;
    EditorControls *ui_ = nullptr;
    std::optional<WindowPlaybackControls> playbackControls_;
    std::optional<quor::LevelMeterAndLoop> meter_;
    bool playerOpen_ = false;
    QTimer *loopTimer_;
    QTimer *meterFrames_; // advances the meter once a frame while it has work
    QElapsedTimer sinceMeterFrame_;
    QTimer *restTimer_; // lets the sound device go after a quiet while
};
