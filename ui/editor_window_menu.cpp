// The menu commands of the editor window that are not about presets: WAV
// export, exit, and the help and about windows.
#include "editor_window.h"

#include "about_window.h"
#include "help_window.h"
#include "wav_export.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <string_view>

void EditorWindow::createInfoWindows()
{
    // Children of the editor, so they go when it goes; their own flags keep
    // them separate windows.
    helpWindow_ = new HelpWindow(this);
    aboutWindow_ = new AboutWindow(this);
}

void EditorWindow::Save2Click()
{
    if (!soundRendered())
        renderSound();
    exportWav(this, engine_.wavebuf);
}

void EditorWindow::Exit1Click() { close(); }

void EditorWindow::Contents1Click() { showInfoWindow(helpWindow_); }

void EditorWindow::About2Click() { showInfoWindow(aboutWindow_); }

void EditorWindow::showInfoWindow(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

// The header stays zero until the first Play (or preset save) writes it.
bool EditorWindow::soundRendered() const
{
    constexpr std::string_view riff = "RIFF";
    const auto image = engine_.wavebuf.fileImage();
    return std::equal(riff.begin(), riff.end(), image.begin());
}

// What Play makes of the current settings, without playing it: an export
// before the first Play gets that sound instead of an empty file.
void EditorWindow::renderSound()
{
    calcfreq();
    TrackBar2Change();
    quor::renderVoiceAndEffects(engine_, currentPositions(), static_cast<std::uint32_t>(std::time(nullptr)));
    showview();
}
