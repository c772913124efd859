#pragma once

#include "control_model.h"
#include "controls.h"
#include "editor_controls.h"
#include "media_player.h"
#include "preset_dialog_host.h"
#include "preset_record.h"
#include "preset_shown.h"
#include "sound_drag.h"
#include "sound_output.h"
#include "sound_path.h"
#include "undo_history.h"

#include <QMainWindow>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class ControlSteps;
class EditorCanvas;
class PresetDialog;
class QLabel;
class QMenu;

// The editor window: every control of the synthesizer, the sound they
// describe and the menu. The controls' positions live in the model; the
// widgets, the number fields, the voice parameters and the envelope graph
// follow it. Where its sound goes is a part it is handed: the same window is
// the stand-alone editor and a plugin's editor.
class EditorWindow : public QMainWindow, public PresetDialogHost {
    Q_OBJECT

public:
    // The stand-alone editor: plays through `player`, or through the
    // desktop's sound output when none is given (tests pass a player of
    // their own).
    explicit EditorWindow(std::unique_ptr<quor::MediaPlayer> player = nullptr, QWidget *parent = nullptr);
    // Plays through `sound`.
    explicit EditorWindow(std::unique_ptr<SoundOutput> sound, QWidget *parent = nullptr);
    ~EditorWindow() override;

    SoundOutput &soundOutput() { return *sound_; }
    // Inside a plugin host the host's window ends the editor: no Exit, and
    // the window keeps no place on screen of its own.
    void leaveClosingToHost();
    // Draws what Play would play, without playing it: a plugin's window
    // opens on the kick its host plays.
    void renderSound();

    const quor::EngineState &engine() const { return engine_; }
    quor::EngineState &engine() { return engine_; }

    ControlModel &controls() { return controls_; }
    const quor::ControlPositions &currentPositions() const { return controls_.positions(); }

    // What runs a drag of the sound out of the window (tests record it
    // instead of entering the desktop's drag loop).
    void setDragStarter(DragStarter starter) { dragStarter_ = std::move(starter); }
    // The controls' undo steps. Whoever moves the model outside the user's
    // own moves of a control settles the result as a step of its own.
    UndoHistory &undoHistory() { return history_; }
    // Randomize's reach, in percent of each control's range; remembered
    // between runs.
    static constexpr std::array<int, 4> kRandomizeAmounts{10, 25, 50, 100};
    static constexpr int kDefaultRandomizeAmount = 25;
    int randomizeAmount() const { return randomizeAmount_; }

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
    // Drags the sound out as a WAV file named after the preset.
    void dragSoundOut();
    void showHelp();
    void showAbout();

    // --- The Edit menu ---
    void undo();
    void redo();
    // Moves every control at random by up to randomizeAmount() of its range
    // and plays the result; with "Randomize Keeps the Note" checked, Tune then
    // puts the kick back on the note it settled on.
    void randomize();
    void randomizeWithSeed(std::uint32_t seed); // the same throw for the same seed
    // Set Tune so the kick settles on the nearest note it can reach, or on a
    // note picked from a list; one undo step each, and the result plays.
    void tuneToNearestNote();
    void chooseNoteToTuneTo();
    // False, with a message saying why, when the note needs more Tune than
    // its range holds; nothing then changes.
    bool tuneToNote(int midiNote);

    // --- Play ---
    // Play: render, draw, play through the sound output.
    void play();

public:
    // --- Presets: what the preset dialog asks of the window ---
    int presetMode() const override { return presetMode_; }
    bool loadPreset(const std::filesystem::path &file) override;
    bool previewPreset(const std::filesystem::path &file) override;
    void expectPreviews(const std::vector<std::filesystem::path> &files) override;
    // Every preset load ends here, a browsed one or one loaded at once: the
    // one place where a load becomes a lasting change.
    void keepBrowsedPreset() override;
    void restoreBeforeBrowsing() override;
    bool savePreset(const std::filesystem::path &file) override;
    void reportSaveError() override;
    std::filesystem::path presetFile() const override { return preset_.file; }

protected:
    // Remembers the window's place on screen.
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenu();
    template <typename Handler>
    QAction *addMenuCommand(QMenu *menu, const char *name, const char *text, const QKeySequence &shortcut,
                            Handler handler);
    void addPlayShortcut();
    void restorePlaceOnScreen();
    void connectControls();
    void onPositionsChanged(const quor::ControlPositions &before);
    void showParameters();
    // Redraws the envelope graph from the parameters.
    void rebuildPitchCurve();

    // --- Menu commands ---
    // Creates the window at its first showing.
    template <typename InfoWindow>
    void showInfoWindow(QWidget *&window);
    // The sound of the last Play, or, before any, of the current settings.
    const quor::SampleImage &soundToExport();
    DragStarter dragStarter_ = startCopyDrag;
    QString lastExportFile_; // written by Save to Wav; writing it again asks nothing
    QWidget *helpWindow_ = nullptr;
    QWidget *aboutWindow_ = nullptr;

    // --- The Edit menu ---
    void followUndoHistory();
    void updateUndoActions();
    void addRandomizeAmountMenu(QMenu *edit);
    void setRandomizeAmount(int percent);
    void addRandomizeKeepsNoteItem(QMenu *edit);
    QAction *randomizeKeepsNote_ = nullptr;
    QAction *undoAction_ = nullptr;
    QAction *redoAction_ = nullptr;
    int randomizeAmount_ = kDefaultRandomizeAmount;

    // --- Tuning ---
    void addSettledPitchReadout();
    void showSettledPitch();
    void setTune(int cents, const QString &stepLabel);
    void makeTuneFine();
    void applyTypedTune();
    QLabel *pitchReadout_ = nullptr;

    quor::EngineState engine_;
    ControlModel controls_;
    UndoHistory history_;
    ControlSteps *controlSteps_ = nullptr;
    EditorCanvas *canvas_;
    EditorControls ui_;

    // --- Play ---
    // Writes the header, hands the sound to the output and redraws the waveform.
    void showSound();
    bool soundRendered_ = false; // by a Play, a preset load or an export
    quor::ControlPositions renderedPositions_; // what the sound shown was made of
    void showWhetherSoundIsStale();
    std::unique_ptr<SoundOutput> sound_;
    QAction *exitAction_ = nullptr;
    bool placeKept_ = true; // on screen, between runs

    // --- Presets ---
    bool showPreset(const std::filesystem::path &file);
    // What loading the file now gives; nothing when it cannot be read.
    struct PresetLoad {
        PresetShown preset;
        quor::ControlPositions positions;
    };
    std::optional<PresetLoad> presetLoad(const std::filesystem::path &file) const;
    // Undo and redo bring back a whole kick: its preset's name, and its sound.
    void showRestoredKick();
    void showPresetTitle();
    int presetMode_ = 0;
    PresetShown preset_; // followed by the undo history
    PresetDialog &presetDialog();
    // What browsing presets started from; set from the first preview until
    // the browsed preset is kept or the settings come back.
    struct SettingsBeforeBrowsing {
        quor::ControlPositions positions;
        QString title;
        PresetShown preset;
    };
    std::optional<SettingsBeforeBrowsing> beforeBrowsing_;
    PresetDialog *presetDialog_ = nullptr; // a window of its own, owned by the editor
};
