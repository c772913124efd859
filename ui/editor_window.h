#pragma once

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

#include <memory>

class EditorCanvas;
class PresetDialog;
class QMenu;
class QTimer;

// The editor window: every control of the synthesizer, the sound they
// describe and the menu. Each control's handler keeps its voice parameter
// and its number field current.
class EditorWindow : public QMainWindow, public PresetDialogHost {
    Q_OBJECT

public:
    // Plays through `player`, or through the desktop's sound output when
    // none is given (tests pass a player of their own).
    explicit EditorWindow(std::unique_ptr<quor::MediaPlayer> player = nullptr, QWidget *parent = nullptr);

    const quor::EngineState &engine() const { return engine_; }
    quor::EngineState &engine() { return engine_; }

    // The positions of all controls and the six switches the sound reads.
    quor::ControlPositions currentPositions() const;

public slots:
    void FormCreate();

    void TrackBar1Change();
    void TrackBar2Change();
    void TrackBar3Change();
    void TrackBar4Change();
    void TrackBar5Change();
    void TrackBar6Change();
    void TrackBar7Change();
    void TrackBar8Change();
    void TrackBar9Change();
    void TrackBar10Change();
    void TrackBar11Change();
    void UpDown1Click();
    void UpDown2Click();

    void CheckBox9Click();
    void CheckBox5Click();
    void CheckBox6Click();
    void CheckBox2Click();
    void Button2Click();
    void CSpinButton1UpClick();
    void CSpinButton1DownClick();

    // Rebuilds the pitch tables and redraws the envelope graph.
    void calcfreq();

    void LoadPreset1Click();
    void SavePreset1Click();
    // --- Menu commands ---
    // "Save to Wav"; before the first Play it renders the current settings.
    void Save2Click();
    void Exit1Click();
    void Contents1Click();
    void About2Click();

    // --- Play, the level meter and the auto-loop ---
    // Play: render, apply the effects, write the scratch file, draw, play.
    void Button1Click();
    // Writes the header and the scratch file and redraws the waveform.
    void showview();
    void playwave();
    void AppIdle();
    void Timer1Timer();

public:
    int playing() const { return meter_.playing; }
    // Whether AppIdle is scheduled; it is only while the meter has work.
    bool idleTaskRunning() const;
    int mediaopen = 0;
    const std::filesystem::path &scratchFilePath() const { return scratch_.path(); }

    // --- Presets ---
    // The preset dialog works through these; calcfreq, Button1Click and
    // showview serve it as they are.
    int presetMode() const override { return presetmode; }
    bool ReadFile(const std::filesystem::path &file) override;
    void LoadPreset() override;
    void GetSliderVals();
    bool SaveFile(const std::filesystem::path &file) override;
    void reportSaveError() override;

private:
    void buildMenu();
    void addMenuCommand(QMenu *menu, const char *name, const char *text, const QKeySequence &shortcut,
                        void (EditorWindow::*handler)());
    void connectControls();

    // --- Menu commands ---
    void createInfoWindows();
    void showInfoWindow(QWidget *window);
    bool soundRendered() const;
    QWidget *helpWindow_ = nullptr;  // TForm4
    QWidget *aboutWindow_ = nullptr; // TForm3

    quor::EngineState engine_;
    EditorCanvas *canvas_;
    EditorControls ui_;

    // --- Play, the level meter and the auto-loop ---
    void startPlaybackTimers();
    // Play's sound without the playing: tables, gain, render, effects, showview.
    void renderSound();
    std::unique_ptr<quor::MediaPlayer> MediaPlayer1;
    quor::ScratchFile scratch_;
    WindowPlaybackControls playbackControls_;
    quor::LevelMeterAndLoop meter_;
    QTimer *Timer1;
    QTimer *idleTask_; // runs AppIdle while it has work

    // --- Presets ---
    void createPresetDialog();
    QString presetTitle() const;
    int presetmode = 0;
    quor::PresetRecord presetrec;
    PresetDialog *TForm2 = nullptr; // a window of its own, owned by the editor
};
