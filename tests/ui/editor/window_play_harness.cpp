// The window's side of the end-to-end Play check:
//   window_play_harness RECORDING
// opens the editor window with its own player on the desktop's sound output,
// clicks "Play", and runs the window until RECORDING, a raw 16-bit recording
// of the output still being written, holds the kick the window rendered, bit
// for bit. Exits non-zero with a message on standard error when something
// fails, the window's error box included.
#include "desktop_sound_of.h"
#include "editor_window.h"
#include "player_test_support.h"
#include "quor_application.h"
#include "sample_image.h"

#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <exception>
#include <memory>
#include <span>
#include <stdexcept>

namespace {

void playThroughTheWindow(const std::filesystem::path &recording)
{
    QStringList errors;
    QuorApplication::setErrorReporter([&](const QString &text) { errors << text; });
    const auto window = std::make_unique<EditorWindow>();
    window->show();

    QTest::mouseClick(window->centralWidget()->findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
    if (!errors.isEmpty())
        throw std::runtime_error("Play failed: " + errors.join(QLatin1Char(' ')).toStdString());
    if (desktopSoundOf(*window).playing() != 1)
        throw std::runtime_error("Play did not start the sound");

    const auto image = window->engine().wavebuf.fileImage();
    const std::vector<std::int16_t> kick = samplesOf(image.subspan(quor::kWavHeaderBytes));
    const std::size_t at = waitUntilHeard(recording, kick, [] { QCoreApplication::processEvents(); });
    std::printf("heard the window's kick, %zu samples, at sample %zu of the recording\n", kick.size(), at);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s RECORDING\n", argv[0]);
        return 2;
    }
    QuorApplication app(argc, argv);
    try {
        playThroughTheWindow(argv[1]);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}
