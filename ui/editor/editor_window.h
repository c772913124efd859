#pragma once

#include "control_model.h"
#include "controls.h"
#include "editor_controls.h"
#include "level_meter_and_loop.h"
#include "media_player.h"
#include "preset_dialog_host.h"
#include "preset_record.h"
#include "scratch_file.h"
#include "sound_path.h"
#include "window_playback_controls.h"

#include <QMainWindow>
#include <QString>

#include <memory>
#include <optional>

class EditorCanvas;
class PresetDialog;
class QMenu;
class QTimer;

// The editor window: every control of the synthesizer, the sound they
// describe and the menu. The controls' positions live in the model; the
// widgets, the number fields, the voice parameters and the envelope graph
// follow it.
class EditorWindow : public QMainWindow, public PresetDialogHost {
    Q_OBJECT

public:
    // Plays through `player`, or through the desktop's sound output when
    // none is given (tests pass a player of their own).
    explicit EditorWindow(std::unique_ptr<quor::MediaPlayer> player = nullptr, QWidget *parent = nullptr);

    const quor::EngineState &engine() const { return engine_; }
    quor::EngineState &engine() { return engine_; }

    ControlModel &controls() { return controls_; }
    const quor::ControlPositions &currentPositions() const { return controls_.positions(); }

public slots:
    void resetDcOffset();
    // Up moves the phase slider's thumb up, towards its minimum.
    void nudgePhaseUp();
    void nudgePhaseDown();

    // --- Menu commands ---
    void showLoadPresetDialog();
    void showSavePresetDialog();
    // "Save to Wav"; before the first Play it renders the current settings.
    void saveToWav();
    void showHelp();
    void showAbout();

    // --- Play, the level meter and the auto-loop ---
    // Play: render, write the scratch file, draw, play.
    void play();
    void onLoopTimer();

public:
    int playing() const { return meter_.playing; }
    // Whether the meter's idle task is scheduled; it is only while the meter has work.
    bool idleTaskRunning() const;
    bool playerOpen() const { return playerOpen_; }
    const std::filesystem::path &scratchFilePath() const { return scratch_.path(); }

    // --- Presets: what the preset dialog asks of the window ---
    int presetMode() const override { return presetMode_; }
    bool loadPreset(const std::filesystem::path &file) override;
    bool previewPreset(const std::filesystem::path &file) override;
    // Every preset load ends here, a browsed one or one loaded at once: the
    // one place where a load becomes a lasting change.
    void keepBrowsedPreset() override;
    void restoreBeforeBrowsing() override;
    bool savePreset(const std::filesystem::path &file) override;
    void reportSaveError() override;

private:
    void buildMenu();
    template <typename Handler>
    void addMenuCommand(QMenu *menu, const char *name, const char *text, const QKeySequence &shortcut, Handler handler);
    void connectControls();
    void onControlChanged(quor::ControlId id);
    // Puts every control where `positions` has it (a preset, the settings
    // from before browsing) and follows the move once, not once per control:
    // the parameters and the number fields. The envelope graph is left to
    // the caller, since a Play that follows rebuilds it anyway.
    void moveAllControls(const quor::ControlPositions &positions);
    void showParameters();
    // Rebuilds the pitch tables from the parameters and redraws the graph.
    void rebuildPitchCurve();

    // --- Menu commands ---
    void createInfoWindows();
    void showInfoWindow(QWidget *window);
    bool soundRendered() const;
    QWidget *helpWindow_ = nullptr;
    QWidget *aboutWindow_ = nullptr;

    quor::EngineState engine_;
    ControlModel controls_;
    bool movingAllControls_ = false;
    EditorCanvas *canvas_;
    EditorControls ui_;

    // --- Play, the level meter and the auto-loop ---
    void startPlaybackTimers();
    // Play's sound without the playing: tables, render, effects, showSound.
    void renderSound();
    // Writes the header and the scratch file and redraws the waveform.
    void showSound();
    void startPlayer();
    void advanceMeter();
    std::unique_ptr<quor::MediaPlayer> player_;
    quor::ScratchFile scratch_;
    WindowPlaybackControls playbackControls_;
    quor::LevelMeterAndLoop meter_;
    bool playerOpen_ = false;
    QTimer *loopTimer_;
    QTimer *idleTask_; // advances the meter while it has work

    // --- Presets ---
    bool showPreset(const std::filesystem::path &file);
    int presetMode_ = 0;
    quor::PresetRecord presetRecord_; // the record last loaded or saved
    // What browsing presets started from; set from the first preview until
    // the browsed preset is kept or the settings come back.
    struct SettingsBeforeBrowsing {
        quor::ControlPositions positions;
        QString title;
        quor::PresetRecord record;
    };
    std::optional<SettingsBeforeBrowsing> beforeBrowsing_;
    PresetDialog *presetDialog_ = nullptr; // a window of its own, owned by the editor
};
