#include "editor_window.h"
#include "end_on_signal.h"
#include "exit_when_shown.h"
#include "preset_at_start.h"
#include "quor_application.h"

#include <exception>
#include <memory>

// Entry point of the editor module, loaded by the quor executable only when
// a window is wanted, with a preset to load as its one argument or none. A
// byte on `terminationFd` ends the window as Exit does.
extern "C" int quorGuiMain(int argc, char **argv, int terminationFd)
{
    QuorApplication app(argc, argv);
    std::unique_ptr<EditorWindow> window;
    endOnSignal(terminationFd, [&window] {
        if (window)
            window->close(); // what the Exit command does
    });
    try {
        window = std::make_unique<EditorWindow>();
    } catch (const std::exception &error) {
        QuorApplication::reportError(QString::fromUtf8(error.what()));
        return 1;
    }
    window->show();
    exitWhenShownIfAsked(*window);
    // Once shown, so that an error box has the window behind it.
    if (argc > 1)
        openPresetAtStart(*window, argv[1]);
    return QuorApplication::exec();
}
