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

// The mode is set first: the dialog reads it while it gets ready.
void EditorWindow::showLoadPresetDialog()
{
    controlSteps_->settlePending(); // a preset tried in the window is not part of the last move
    presetMode_ = kPresetModeLoad;
    presetDialog().showForLoad();
}

void EditorWindow::showSavePresetDialog()
{
    presetMode_ = kPresetModeSave;
    presetDialog().showForSave();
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
        beforeBrowsing_ = SettingsBeforeBrowsing{controls_.positions(), ui_.title->text(), preset_};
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
    preset_ = beforeBrowsing_->preset;
    beforeBrowsing_.reset();
}

// A short file replaces only the words it holds: the others keep the record
// last loaded or saved. While browsing, every preset is read over the
// settings from before browsing, so what is heard is what loading it gives.
std::optional<EditorWindow::PresetLoad> EditorWindow::presetLoad(const std::filesystem::path &file) const
{
    PresetLoad load{beforeBrowsing_ ? beforeBrowsing_->preset : preset_,
                    beforeBrowsing_ ? beforeBrowsing_->positions : controls_.positions()};
    std::string reason;
    if (!quor::readPresetFile(file, load.preset.record, reason))
        return std::nullopt;
    load.preset.file = file;
    quor::applyPreset(load.preset.record, load.positions);
    return load;
}

// The controls move all at once and the preset plays.
bool EditorWindow::showPreset(const std::filesystem::path &file)
{
    const auto load = presetLoad(file);
    if (!load) {
        ui_.title->setText(QStringLiteral("FileLoad Error"));
        return false;
    }
    preset_ = load->preset;
    controls_.setPositions(load->positions);
    showPresetTitle();
    // The preset is loaded even when the sound cannot be played.
    reportingErrors([this] { play(); })();
    return true;
}

// Their sounds are got ready as loading each now would make them; the
// files are read again when one is loaded, so a file changed meanwhile
// just misses its head start.
void EditorWindow::expectPreviews(const std::vector<std::filesystem::path> &files)
{
    std::vector<quor::ControlPositions> positions;
    for (const auto &file : files)
        if (const auto load = presetLoad(file))
            positions.push_back(load->positions);
    sound_->expectPlays(positions, engine_.clickcount);
}

// The scratch file is rewritten as it is, without a new render. The settings
// saved go by the new name from now on, also when undo or redo comes back to
// them; moves still waiting to be settled are part of what is saved.
bool EditorWindow::savePreset(const std::filesystem::path &file)
{
    controlSteps_->settlePending();
    const quor::PresetRecord record = quor::presetRecordOf(controls_.positions());
    try {
        quor::writePresetFile(file, record);
    } catch (const std::runtime_error &) {
        reportSaveError();
        return false;
    }
    preset_ = {record, file};
    history_.renameSettled();
    showPresetTitle();
    rebuildPitchCurve();
    showSound();
    return true;
}

void EditorWindow::showRestoredKick()
{
    showPresetTitle();
    reportingErrors([this] { play(); })();
}

void EditorWindow::showPresetTitle()
{
    ui_.title->setText(preset_.file.empty() ? QStringLiteral("Noname.bdf") : titleOf(preset_.file));
}

void EditorWindow::reportSaveError()
{
    ui_.title->setText(QStringLiteral("FileSave Error"));
}
