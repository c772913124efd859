// The editor window's side of presets: the two menu commands, and loading
// and saving a preset file for the preset dialog.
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

// A short file replaces only the words it holds: the others keep the record
// last loaded or saved. The controls then move all at once and the preset plays.
bool EditorWindow::loadPreset(const std::filesystem::path &file)
{
    std::string reason;
    if (!quor::readPresetFile(file, presetRecord_, reason)) {
        ui_.title->setText(QStringLiteral("FileLoad Error"));
        return false;
    }
    controlSteps_->settlePending();
    quor::ControlPositions loaded = controls_.positions();
    quor::applyPreset(presetRecord_, loaded);
    controls_.setPositions(loaded);
    history_.settle(QStringLiteral("Load Preset"));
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
