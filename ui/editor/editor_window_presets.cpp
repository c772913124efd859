// The editor window's side of presets: the two menu commands, and loading,
// browsing and saving preset files for the preset dialog.
#include "editor_window.h"

#include "control_steps.h"
#include "preset_apply.h"
#include "preset_dialog.h"
#include "quor_application.h"

#include <QFile>
#include <QLabel>

#include <stdexcept>
#include <string>

namespace {

// The title bar shows the preset's file name, without its folder.
QString titleOf(const std::filesystem::path &file)
{
    return QFile::decodeName(QByteArray::fromStdString(file.filename().string()));
}

} // namespace

// Made when first asked for, like the help and about windows: it reads
// folders and files, work that would otherwise hold up the editor's start.
PresetDialog &EditorWindow::presetDialog()
{
    if (!presetDialog_)
        presetDialog_ = new PresetDialog(*this, this);
    return *presetDialog_;
}

void EditorWindow::showLoadPresetDialog()
{
    controlSteps_->settlePending(); // a preset tried in the window is not part of the last move
    presetDialog().showForLoad();
    presetMode_ = kPresetModeLoad;
}

void EditorWindow::showSavePresetDialog()
{
    presetDialog().showForSave();
    presetMode_ = kPresetModeSave;
}

bool EditorWindow::loadPreset(const std::filesystem::path &file)
{
    controlSteps_->settlePending();
    if (!showPreset(file))
        return false;
    keepBrowsedPreset();
    return true;
}

// A control moved since the window opened is a step of its own, before
// browsing starts.
bool EditorWindow::previewPreset(const std::filesystem::path &file)
{
    if (!beforeBrowsing_) {
        controlSteps_->settlePending();
        beforeBrowsing_ = SettingsBeforeBrowsing{controls_.positions(), ui_.title->text(), presetRecord_, presetFile_};
    }
    return showPreset(file);
}

// One undo step from the settings before browsing, however many presets were heard.
void EditorWindow::keepBrowsedPreset()
{
    history_.settle(QStringLiteral("Load Preset"));
    beforeBrowsing_.reset();
}

// The positions come back exactly, without couplings; the graph follows them.
// The waveform keeps the sound of the last Play, as after any control move.
// Nothing was settled while browsing, so nothing is left in the undo history.
void EditorWindow::restoreBeforeBrowsing()
{
    if (!beforeBrowsing_)
        return;
    controls_.setPositions(beforeBrowsing_->positions);
    ui_.title->setText(beforeBrowsing_->title);
    presetRecord_ = beforeBrowsing_->record;
    presetFile_ = beforeBrowsing_->file;
    beforeBrowsing_.reset();
}

// A short file replaces only the words it holds: the others keep the record
// last loaded or saved. While browsing, every preset is read over the
// settings from before browsing, so what is heard is what loading it gives.
// The controls then move all at once and the preset plays.
bool EditorWindow::showPreset(const std::filesystem::path &file)
{
    quor::PresetRecord record = beforeBrowsing_ ? beforeBrowsing_->record : presetRecord_;
    std::string reason;
    if (!quor::readPresetFile(file, record, reason)) {
        ui_.title->setText(QStringLiteral("FileLoad Error"));
        return false;
    }
    quor::ControlPositions loaded = beforeBrowsing_ ? beforeBrowsing_->positions : controls_.positions();
    quor::applyPreset(record, loaded);
    presetRecord_ = record;
    controls_.setPositions(loaded);
    ui_.title->setText(titleOf(file));
    presetFile_ = file;
    // The preset is loaded even when the sound cannot be played.
    reportingErrors([this] { play(); })();
    return true;
}

// The scratch file is rewritten as it is, without a new render.
bool EditorWindow::savePreset(const std::filesystem::path &file)
{
    presetRecord_ = quor::presetRecordOf(controls_.positions());
    try {
        quor::writePresetFile(file, presetRecord_);
    } catch (const std::runtime_error &) {
        reportSaveError();
        return false;
    }
    ui_.title->setText(titleOf(file));
    presetFile_ = file;
    rebuildPitchCurve();
    showSound();
    return true;
}

void EditorWindow::reportSaveError()
{
    ui_.title->setText(QStringLiteral("FileSave Error"));
}
