// Browse latency: in the preset window's file list, from the arrow key press
// that moves to the next preset to the first buffer handed to the sound
// device that carries that preset's kick, through the desktop's sound output.
// Prints the median over a number of moves (30 unless given).
//   browse_latency [MOVES]
#include "count_argument.h"
#include "editor_window.h"
#include "first_sound_probe.h"
#include "preset_record.h"
#include "quor_application.h"
#include "randomizer.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One preset per move, each anywhere in every control's range, as a folder
// of presets made by others is: every control moves from one to the next.
// None is so quiet (GAIN near its bottom) that it could go unheard.
void writePresets(const QString &folder, int count)
{
    std::mt19937 generator(1);
    for (int i = 0; i < count; ++i) {
        quor::ControlPositions positions = quor::randomize(quor::ControlPositions{}, 100, generator);
        positions.gain = std::min(positions.gain, 24000);
        const QString name = QStringLiteral("kick-%1.bdf").arg(i, 3, 10, QLatin1Char('0'));
        quor::writePresetFile(QFile::encodeName(QDir(folder).filePath(name)).toStdString(),
                              quor::presetRecordOf(positions));
    }
}

// The first buffer with sound must be one of the new kick's buffers (its
// very first, unless the kick starts quietly), and not the last kick's.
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
        writePresets(presets.path(), moves + 1);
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
        std::printf("Browse latency (arrow key in the preset list -> first buffer of that preset's kick at the "
                    "device), %d moves:\n",
                    moves);
        reportSeries("key press", series);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}
