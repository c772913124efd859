// Saves a picture of the whole editor window, menu bar included, to the PNG
// file named by QUOR_SCREENSHOT.
#include "editor_window.h"
#include "quor_application.h"

#include <QPixmap>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    const char *path = std::getenv("QUOR_SCREENSHOT");
    if (!path || !*path) {
        std::fputs("window_screenshot: set QUOR_SCREENSHOT to the PNG file to write\n", stderr);
        return 2;
    }
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QuorApplication app(argc, argv);
    auto window = std::make_unique<EditorWindow>();
    window->show();
    QuorApplication::processEvents();
    if (!window->grab().save(QString::fromLocal8Bit(path), "PNG")) {
        std::fprintf(stderr, "window_screenshot: cannot write %s\n", path);
        return 1;
    }
    return 0;
}
