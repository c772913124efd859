// Browse latency: in the preset window's file list, from the arrow key press
// that moves to the next preset to the first sound of that preset's kick
// that the desktop's sound output takes (see first_sound_probe.h).
// Prints the median over a number of moves (30 unless given).
//   browse_latency [MOVES]
#include "count_argument.h"
#include "editor_window.h"
#include "first_sound_probe.h"
#include "quor_application.h"
#include "random_presets.h"

#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The first sound taken must be one of the new kick's buffers (its very
// first, unless the kick starts quietly), or the whole new kick, and not the
// last kick's.
void requireNewKick(const std::vector<std::uint8_t> &buffer, const EditorWindow &window)
{
    const auto samples = window.engine().wavebuf.fileImage().subspan(quor::kWavHeaderBytes);
    for (std::size_t offset = 0; offset < samples.size(); offset += buffer.size()) {
        const auto part = samples.subspan(offset, std::min(buffer.size(), samples.size() - offset));
        if (std::equal(part.begin(), part.end(), buffer.begin()))
            return;
    }
    throw std::runtime_error("the first sound at the device was not the new preset's kick");
}

} // namespace

int main(int argc, char **argv)
{
    // Out of the user's settings: the preset window must not open in a
    // remembered folder, nor remember this one.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QuorApplication app(argc, argv);
    const int moves = countArgument(argc, argv, 30, "MOVES");
    try {
        QTemporaryDir presets;
        writeRandomPresets(presets.path(), moves + 1); // one preset per move
        // The preset window opens in the working directory.
        QDir::setCurrent(presets.path());

        FirstSoundProbe probe;
        EditorWindow window(probe.windowPlayer());
        window.show();
        window.showLoadPresetDialog();
        auto *files = window.findChild<QListWidget *>(QStringLiteral("FileListBox1"));
        if (!files || files->count() != moves + 1)
            throw std::runtime_error("the preset window does not list the presets");
        const auto move = [&] { QTest::keyClick(files, Qt::Key_Down); };

        const FirstSoundProbe::Series series =
            probe.measureSeries(moves, move, [&] { requireNewKick(probe.firstSound(), window); });
        std::printf("Browse latency (arrow key in the preset list -> first sound of that preset's kick the output "
                    "takes), %d moves:\n",
                    moves);
        reportSeries("key press", series);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}
