// The menu commands of the editor window that are not about presets: WAV
// export, exit, and the help and about windows.
#include "editor_window.h"

#include "about_window.h"
#include "help_window.h"
#include "quor_application.h"
#include "wav_export.h"

#include <algorithm>
#include <cstdint>


void EditorWindow::saveToWav()
{
    // Shown here rather than left to escape into the event loop: the menu
    // code it would unwind is not built for exceptions and leaks on the way.
    reportingErrors([this] {
        if (!soundRendered())
            renderSound();
        exportWav(this, engine_.wavebuf);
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

// Every sample stays zero until the first Play renders one; a preset saved
// before that writes the header only. (A Play that came out silent is just
// rendered again.)
bool EditorWindow::soundRendered() const
{
    const auto samples = engine_.wavebuf.bytes().subspan(2 * quor::kFirstRenderedSlot);
    return std::any_of(samples.begin(), samples.end(), [](std::uint8_t byte) { return byte != 0; });
}
