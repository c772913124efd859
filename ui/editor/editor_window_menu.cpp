// The menu commands of the editor window that are not about presets: WAV
// export, exit, and the help and about windows; and the sound's other way
// out, dragging it from the waveform.
#include "editor_window.h"

#include "about_window.h"
#include "editor_canvas.h"
#include "help_window.h"
#include "quor_application.h"
#include "remembered_export_format.h"
#include "wav_export.h"

#include <QFile>


void EditorWindow::saveToWav()
{
    // Shown here rather than left to escape into the event loop: the menu
    // code it would unwind is not built for exceptions and leaks on the way.
    reportingErrors([this] { exportWav(this, soundToExport(), chooseExportFile, askToReplace, &lastExportFile_); })();
}

// In the type and at the rate Save to Wav last wrote.
void EditorWindow::dragSoundOut()
{
    reportingErrors([this] {
        const QString name = preset_.file.empty()
                                 ? QStringLiteral("Noname")
                                 : QFile::decodeName(QByteArray::fromStdString(preset_.file.stem().string()));
        dragStarter_(canvas_,
                     fileDragData(writeDragFile(soundToExport(), name, dragFolder(), rememberedExportFormat())));
    })();
}

void EditorWindow::showHelp() { showInfoWindow<HelpWindow>(helpWindow_); }

void EditorWindow::showAbout() { showInfoWindow<AboutWindow>(aboutWindow_); }

// Made when first asked for: the about window renders a kick and paints its
// picture, work that would otherwise hold up the editor's start. Children of
// the editor, so they go when it goes; their own flags keep them separate
// windows.
template <typename InfoWindow>
void EditorWindow::showInfoWindow(QWidget *&window)
{
    if (!window)
        window = new InfoWindow(this);
    window->show();
    window->raise();
    window->activateWindow();
}

// Until something rendered a sound the image holds only silence (a preset
// saved before that writes the header alone); a Play that came out silent
// still counts as the sound.
const quor::SampleImage &EditorWindow::soundToExport()
{
    if (!soundRendered_)
        renderSound();
    return engine_.wavebuf;
}
