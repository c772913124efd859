// Plays kicks through the editor window as a user does, for a recording of
// the sound output to be checked for dropouts (bench/measure_dropouts.sh):
//   dropout_driver play COUNT KICKS     COUNT Plays of the start-up kick, 0.8 s apart
//   dropout_driver browse COUNT KICKS   COUNT arrow-key moves in the preset window, 0.8 s apart
//   dropout_driver loop SECONDS KICKS   "AutoLoop" for SECONDS, from one Play
// and writes the WAV file image of every kick the window played, one after
// the other, into KICKS.
#include "editor_window.h"
#include "quor_application.h"
#include "random_presets.h"

#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

constexpr int kSilenceBetweenKicksMs = 800;
constexpr int kLastKickMs = 1500; // the sound ends, and the recorder gets it

class KickLog {
public:
    explicit KickLog(const char *path) : out_(path, std::ios::binary)
    {
        if (!out_)
            throw std::runtime_error(std::string("cannot write ") + path);
    }
    void add(const EditorWindow &window)
    {
        const auto image = window.engine().wavebuf.fileImage();
        out_.write(reinterpret_cast<const char *>(image.data()), static_cast<std::streamsize>(image.size()));
    }

private:
    std::ofstream out_;
};

void requireNoError(const QStringList &errors)
{
    if (!errors.isEmpty())
        throw std::runtime_error(errors.join(QLatin1Char(' ')).toStdString());
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir settings; // out of the user's settings
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QuorApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s play|browse|loop COUNT KICKS\n", argv[0]);
        return 2;
    }
    const std::string mode = argv[1];
    const int count = std::atoi(argv[2]);
    QStringList errors;
    QuorApplication::setErrorReporter([&](const QString &text) { errors << text; });
    try {
        KickLog kicks(argv[3]);
        QTemporaryDir presets;
        if (mode == "browse") {
            writeRandomPresets(presets.path(), count + 1);
            QDir::setCurrent(presets.path()); // the preset window opens there
        }
        EditorWindow window;
        window.show();
        if (mode == "play") {
            for (int play = 0; play < count; ++play) {
                window.play();
                requireNoError(errors);
                kicks.add(window);
                QTest::qWait(kSilenceBetweenKicksMs);
            }
        } else if (mode == "browse") {
            window.showLoadPresetDialog();
            auto *files = window.findChild<QListWidget *>(QStringLiteral("FileListBox1"));
            if (!files || files->count() != count + 1)
                throw std::runtime_error("the preset window does not list the presets");
            for (int move = 0; move < count; ++move) {
                QTest::keyClick(files, Qt::Key_Down);
                requireNoError(errors);
                kicks.add(window);
                QTest::qWait(kSilenceBetweenKicksMs);
            }
        } else if (mode == "loop") {
            window.findChild<QCheckBox *>(QStringLiteral("CheckBox7"))->setChecked(true);
            window.play();
            kicks.add(window);
            QTest::qWait(count * 1000);
            window.findChild<QCheckBox *>(QStringLiteral("CheckBox7"))->setChecked(false);
            requireNoError(errors);
        } else {
            throw std::runtime_error("no mode " + mode);
        }
        QTest::qWait(kLastKickMs);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}
