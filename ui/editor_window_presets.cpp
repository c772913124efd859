// The editor window's side of presets: the two menu commands and the
// reading, applying and writing of preset files for the preset dialog.
#include "editor_window.h"

#include "preset_apply.h"
#include "preset_dialog.h"
#include "up_down.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QSlider>

#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

// Words 1 to 11 of a preset, in the order they are applied.
constexpr std::size_t kFirstSliderWord = 1;
constexpr std::size_t kGainWord = 2;
// Words 12 to 17: one switch each.
constexpr std::size_t kFirstSwitchWord = 12;
constexpr std::size_t kUpDown1Word = 18;
constexpr std::size_t kUpDown2Word = 19;

} // namespace

void EditorWindow::createPresetDialog()
{
    TForm2 = new PresetDialog(*this, this);
}

void EditorWindow::LoadPreset1Click()
{
    TForm2->showForLoad();
    presetmode = kPresetModeLoad;
}

void EditorWindow::SavePreset1Click()
{
    TForm2->showForSave();
    presetmode = kPresetModeSave;
}

bool EditorWindow::ReadFile(const std::filesystem::path &file)
{
    std::string reason;
    if (quor::readPresetFile(file, presetrec, reason))
        return true;
    ui_.Panel1->setText(QStringLiteral("FileLoad Error"));
    return false;
}

// Moves the real controls, so every control that changes runs its handler
// and the couplings between the boxes, as if the user had moved it.
void EditorWindow::LoadPreset()
{
    const auto &w = presetrec.words;
    QSlider *const sliders[] = {ui_.TrackBar1, ui_.TrackBar2, ui_.TrackBar9, ui_.TrackBar10,
                                ui_.TrackBar11, ui_.TrackBar8, ui_.TrackBar3, ui_.TrackBar7,
                                ui_.TrackBar4,  ui_.TrackBar6, ui_.TrackBar5};
    for (std::size_t i = 0; i < std::size(sliders); ++i)
        sliders[i]->setValue(w[kFirstSliderWord + i]); // the slider clamps it to its range

    QCheckBox *const switches[] = {ui_.CheckBox5, ui_.CheckBox1, ui_.CheckBox2,
                                   ui_.CheckBox3, ui_.CheckBox6, ui_.CheckBox9};
    // Set first, then cleared; a value other than 1 or 0 leaves its box as it is.
    for (bool on : {true, false})
        for (std::size_t i = 0; i < std::size(switches); ++i)
            if (w[kFirstSwitchWord + i] == int{on})
                switches[i]->setChecked(on);
    // "Oscillator2 On" may have moved the gain; the preset's own gain wins,
    // so a preset sounds the same whatever was loaded before it.
    ui_.TrackBar2->setValue(w[kGainWord]);

    ui_.UpDown1->setPosition(quor::upDownWordValue(w[kUpDown1Word]));
    ui_.UpDown2->setPosition(quor::upDownWordValue(w[kUpDown2Word]));
    UpDown1Click();
    UpDown2Click();
    ui_.Panel1->setText(presetTitle());
}

void EditorWindow::GetSliderVals()
{
    presetrec = quor::presetRecordOf(currentPositions());
}

bool EditorWindow::SaveFile(const std::filesystem::path &file)
{
    GetSliderVals();
    try {
        quor::writePresetFile(file, presetrec);
    } catch (const std::runtime_error &) {
        reportSaveError();
        return false;
    }
    ui_.Panel1->setText(presetTitle());
    return true;
}

void EditorWindow::reportSaveError()
{
    ui_.Panel1->setText(QStringLiteral("FileSave Error"));
}

// The title bar shows the preset's file name, without any folder typed with it.
QString EditorWindow::presetTitle() const
{
    return QFileInfo(TForm2->presetName()).fileName();
}
