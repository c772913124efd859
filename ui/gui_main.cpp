#include "editor_window.h"
#include "exit_when_shown.h"
#include "quor_application.h"

#include <exception>
#include <memory>

// Entry point of the editor module, loaded by the quor executable only when
// a window is wanted.
extern "C" int quorGuiMain(int argc, char **argv)
{
    QuorApplication app(argc, argv);
    std::unique_ptr<EditorWindow> window;
    try {
        window = std::make_unique<EditorWindow>();
    } catch (const std::exception &error) {
        QuorApplication::reportError(QString::fromUtf8(error.what()));
        return 1;
    }
    window->show();
    exitWhenShownIfAsked(*window);
    return QuorApplication::exec();
}
