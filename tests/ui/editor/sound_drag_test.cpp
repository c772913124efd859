/*
 * Tests dragging the rendered sound out of the editor as a file. SoundDragTest points
 * XDG_DATA_HOME at a temporary folder, swaps the window's drag starter for a recorder, and sends
 * mouse press, move and release to the central widget; it checks when a drag starts, the dragged
 * file's name, type and rate, that its bytes match Save to Wav and the current image, that an
 * unchanged sound reuses its file, and that a folder that cannot be made reaches the error box.
 * DragFile calls writeDragFile, fileDragData and dragFolder directly, including against links and
 * fifos planted at the file's name.
 */
#include "menu_window_fixture.h"
#include "private_data_home.h"

#include "child_process.h"

#include "sample_image.h"
#include "sound_drag.h"
#include "sound_export.h"
#include "sound_path.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QSlider>
#include <QUrl>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;

// Wraps the bytes so they compare with file contents read through QFile.
QByteArray bytesOf(std::span<const std::uint8_t> bytes)
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// What tells a rewritten file from the same file left alone.
struct FileIdentity {
    // A file replaced by a new one gets a new inode, and one rewritten in place gets a new
    // modification time; equal identities mean neither happened.
    ino_t inode;
    timespec modified;
    friend bool operator==(const FileIdentity &a, const FileIdentity &b)
    {
        return a.inode == b.inode && a.modified.tv_sec == b.modified.tv_sec && a.modified.tv_nsec == b.modified.tv_nsec;
    }
    friend void PrintTo(const FileIdentity &file, std::ostream *out)
    {
        *out << "inode " << file.inode << ", modified " << file.modified.tv_sec << '.' << file.modified.tv_nsec;
    }
};

// A failed stat is reported by the EXPECT and yields the zeroed fields of `status`.
FileIdentity identityOf(const QString &file)
{
    struct stat status {};
    EXPECT_EQ(::stat(QFile::encodeName(file).constData(), &status), 0) << file.toStdString();
    return {status.st_ino, status.st_mtim};
}

// The window with the user's data folder in a folder of the test's own, and
// drags recorded instead of run.
class SoundDragTest : public MenuWindowTest {
protected:
    QWidget *canvas() const { return window->centralWidget(); }

    // sendEvent delivers synchronously, so the window has handled the event when send returns; the
    // global point is `at` mapped from the canvas.
    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, canvas()->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(canvas(), &event);
    }

    // Presses `button` at `from`, moves to `to` with it held, and releases:
    // the urls of the drag this started, if one did.
    std::optional<QList<QUrl>> drag(QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton)
    {
        std::optional<QList<QUrl>> dragged;
        // The recorder stands in for the real drag; it checks the source widget and that one
        // gesture starts at most one drag.
        window->setDragStarter([&](QWidget *source, std::unique_ptr<QMimeData> data) {
            EXPECT_EQ(source, canvas());
            EXPECT_FALSE(dragged) << "two drags from one gesture";
            dragged = data->urls();
        });
        send(QEvent::MouseButtonPress, from, button, button);
        // During the move, `button` is NoButton and only the held-buttons mask carries it, as in a
        // real mouse move.
        send(QEvent::MouseMove, to, Qt::NoButton, button);
        send(QEvent::MouseButtonRelease, to, button, Qt::NoButton);
        // Left empty when no drag began.
        return dragged;
    }

    // A drag of the waveform out of the window: the one file it carries.
    QString dragOut()
    {
        // Twice the drag distance straight down, well past the threshold.
        const auto urls = drag(kOnWaveform, kOnWaveform + QPoint(0, 2 * QApplication::startDragDistance()));
        if (!urls || urls->size() != 1 || !urls->front().isLocalFile()) {
            ADD_FAILURE() << "no single file was dragged";
            return {};
        }
        return urls->front().toLocalFile();
    }

    // The folder drags go under, inside the private data folder.
    QString dragFolderPath() const { return dataHome.filePath(QStringLiteral("quor/drag")); }

    static constexpr QPoint kOnWaveform{300, 100};

    PrivateDataHome dataHome; // made before the window
};

TEST_F(SoundDragTest, ADragStartsOnlyFromTheWaveformWithTheLeftButtonPastTheDragDistance)
{
    // The cases sit on either side of the threshold: with a distance of 10, a 10-pixel move down
    // starts a drag and a 9-pixel move sideways does not.
    const int distance = QApplication::startDragDistance();
    const QPoint onEnvelopeGraph{500, 200};
    // Both points must be bare canvas, or a child widget would take the press.
    ASSERT_EQ(canvas()->childAt(kOnWaveform), nullptr) << "a control covers the waveform there";
    ASSERT_EQ(canvas()->childAt(onEnvelopeGraph), nullptr);
    const struct {
        const char *gesture;
        QPoint from;
        QPoint to;
        Qt::MouseButton button;
        bool starts;
    } cases[] = {
        {"down the drag distance", kOnWaveform, kOnWaveform + QPoint(0, distance), Qt::LeftButton, true},
        {"sideways past it", kOnWaveform, kOnWaveform + QPoint(-distance - 5, 1), Qt::LeftButton, true},
        {"a wobble short of it", kOnWaveform, kOnWaveform + QPoint(distance - 1, 0), Qt::LeftButton, false},
        {"from the envelope graph", onEnvelopeGraph, onEnvelopeGraph + QPoint(0, 3 * distance), Qt::LeftButton, false},
        {"with the right button", kOnWaveform, kOnWaveform + QPoint(0, 3 * distance), Qt::RightButton, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.gesture);
        EXPECT_EQ(drag(c.from, c.to, c.button).has_value(), c.starts);
    }

    // After the button is up, moving does not drag.
    window->setDragStarter([](QWidget *, std::unique_ptr<QMimeData>) { ADD_FAILURE() << "dragged after release"; });
    // Press and release at one point, then a move whose mask still names the left button: with no
    // press held, no drag may start.
    send(QEvent::MouseButtonPress, kOnWaveform, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, kOnWaveform, Qt::LeftButton, Qt::NoButton);
    send(QEvent::MouseMove, kOnWaveform + QPoint(0, 3 * distance), Qt::NoButton, Qt::LeftButton);
}

TEST_F(SoundDragTest, BeforeAnyPlayDragsNonameWithTheSoundOfTheSettingsUnplayed)
{
    // No Play follows, so the dragged file must be rendered from these settings.
    child<QCheckBox>("CheckBox3")->setChecked(true);
    const quor::ControlPositions positions = window->currentPositions();

    const QString file = dragOut();

    EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral("Noname.wav"));
    // Drops the file's own folder from the path: the file sits in a subfolder of the drag folder,
    // one per sound, as TheSameSoundUnderTwoNamesSharesItsFolder checks.
    EXPECT_EQ(QFileInfo(file).dir().absolutePath().section(QLatin1Char('/'), 0, -2), dragFolderPath());
    // No click is on, so the seed of the noise does not matter.
    EXPECT_EQ(contentsOf(file), bytesOf(quor::renderPlay(positions, 0, 0)->image.fileImage()));
    EXPECT_EQ(contentsOf(file), currentFileImage()) << "the window does not show what was dragged";
    EXPECT_EQ(player->count("open"), 0) << "the drag played the sound";
}

TEST_F(SoundDragTest, AfterALoadDragsThePresetsNameWithWhatSaveToWavWrites)
{
    child<QCheckBox>("CheckBox1")->setChecked(true);
    ASSERT_TRUE(window->savePreset(path(QStringLiteral("deep.bdf")).toStdString()));
    openNewWindow();
    // Loading deep.bdf gives the sound the name deep, which the dragged file takes.
    ASSERT_TRUE(window->loadPreset(path(QStringLiteral("deep.bdf")).toStdString()));
    ASSERT_TRUE(saveToWav(QStringLiteral("kick")).shown);

    const QString file = dragOut();

    EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral("deep.wav"));
    EXPECT_EQ(contentsOf(file), contentsOf(path(QStringLiteral("kick.wav"))));
    EXPECT_EQ(contentsOf(file), currentFileImage());
    EXPECT_TRUE(reported.isEmpty()) << reported.join(QLatin1Char('\n')).toStdString();
}

// The file dragged is of the type and rate Save to Wav last wrote, named
// after the preset with that type's extension.
TEST_F(SoundDragTest, TheDragTakesTheTypeAndRateLastChosenInSaveToWav)
{
    using quor::SampleFormat;
    const quor::ExportFormat formats[] = {
        {SampleFormat::wav24, 48000}, {SampleFormat::flac16, 44100}, {SampleFormat::wav32f, 96000},
        {SampleFormat::wav16, 44100},
    };
    ASSERT_TRUE(window->savePreset(path(QStringLiteral("deep.bdf")).toStdString()));
    play();
    const quor::SampleImage played = window->engine().wavebuf;
    for (const auto &format : formats) {
        const auto &spec = quor::sampleFormatSpec(format.sampleFormat);
        SCOPED_TRACE(testing::Message() << spec.name << " at " << format.rate);
        ASSERT_TRUE(saveToWav(QStringLiteral("kick"), format).shown);
        // Only the choice made by the export matters here; its file is removed.
        QFile::remove(path(QStringLiteral("kick") + QLatin1String(spec.extension)));

        const QString file = dragOut();

        EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral("deep") + QLatin1String(spec.extension));
        // exportedFile on the image captured at Play gives the bytes expected for each type and
        // rate.
        EXPECT_EQ(contentsOf(file), bytesOf(quor::exportedFile(played, format)));
    }
    // The choice is remembered: a window started afresh drags in it too.
    ASSERT_TRUE(saveToWav(QStringLiteral("again"), quor::ExportFormat{SampleFormat::flac24, 88200}).shown);
    openNewWindow();
    play();
    // A fresh window has no preset loaded, so the name is Noname, with the remembered FLAC
    // extension.
    EXPECT_EQ(QFileInfo(dragOut()).fileName(), QStringLiteral("Noname.flac"));
    EXPECT_TRUE(reported.isEmpty()) << reported.join(QLatin1Char('\n')).toStdString();
}

TEST_F(SoundDragTest, TheSameSoundReusesItsFileAndAnotherSoundGetsAFileOfItsOwn)
{
    play();
    const QString first = dragOut();
    const QByteArray firstSound = contentsOf(first);
    const FileIdentity firstIdentity = identityOf(first);

    // The unchanged sound comes back at the same path, and its identity shows the file was not
    // written again.
    EXPECT_EQ(dragOut(), first);
    EXPECT_EQ(identityOf(first), firstIdentity) << "the file was written again";

    child<QCheckBox>("CheckBox3")->setChecked(true);
    play();
    const QString second = dragOut();

    // A different sound gets another path under the same name, so the first file stays as it was.
    EXPECT_NE(second, first);
    EXPECT_EQ(QFileInfo(second).fileName(), QStringLiteral("Noname.wav"));
    EXPECT_EQ(contentsOf(second), currentFileImage());
    EXPECT_EQ(contentsOf(first), firstSound) << "a file a DAW may still use was replaced";
    EXPECT_EQ(identityOf(first), firstIdentity);
}

TEST_F(SoundDragTest, AFolderThatCannotBeMadeReachesTheErrorBox)
{
    // A plain file named quor in the data folder stops quor/drag from being made.
    QFile blocker(dataHome.filePath(QStringLiteral("quor")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should go
    blocker.close();

    // No drag starts, and exactly one error names the folder.
    EXPECT_FALSE(drag(kOnWaveform, kOnWaveform + QPoint(0, 3 * QApplication::startDragDistance())));

    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported.front().contains(dragFolderPath())) << reported.front().toStdString();
}

// The file itself, without the window.
class DragFile : public ::testing::Test {
protected:
    static quor::SampleImage soundWithGain(int gain)
    {
        quor::ControlPositions positions;
        positions.gain = gain;
        // Only gain differs from the default positions, so two gains give two sounds.
        return quor::renderPlay(positions, 0, 0)->image;
    }
    static QByteArray contentsOf(const fs::path &file)
    {
        QFile in(QFile::decodeName(file.c_str()));
        // A file that cannot be opened reads as empty.
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    const fs::path root = QFile::encodeName(folder.path()).toStdString();
};

TEST_F(DragFile, ADamagedFileOfTheSoundIsWrittenAfresh)
{
    const quor::SampleImage image = soundWithGain(0);
    const fs::path file = writeDragFile(image, QStringLiteral("deep"), root);
    // Truncated to 1000 bytes, the file no longer holds the whole sound.
    fs::resize_file(file, 1000);

    // The same path comes back; the contents are then checked to be the full export again.
    EXPECT_EQ(writeDragFile(image, QStringLiteral("deep"), root), file);

    QFile written(QFile::decodeName(file.c_str()));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // A default ExportFormat gives the bytes expected for the file.
    EXPECT_EQ(written.readAll(), bytesOf(quor::exportedFile(image, {})));
}

// Its name is easy to guess, so something else may be waiting there: the
// drag never writes or reads through it, and makes a file of its own. Each
// case runs in a child, so that a read or write stuck on a fifo or a device
// fails instead of hanging. As root, the device is a node of the test's own
// (the same device as /dev/zero), so that a failure cannot damage the real
// one.
TEST_F(DragFile, SomethingElsePlantedAtItsNameIsReplacedAndLeftAlone)
{
    const quor::SampleImage image = soundWithGain(0);
    const auto expected = quor::exportedFile(image, {});
    const fs::path file = writeDragFile(image, QStringLiteral("Noname"), root);
    const fs::path victim = root / "precious.txt";
    const fs::path fifo = root / "fifo";
    // As root the test makes a character node of its own; otherwise the link names the real
    // /dev/zero.
    const fs::path zero = ::geteuid() == 0 ? root / "zero" : fs::path("/dev/zero");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    if (::geteuid() == 0) {
        ASSERT_EQ(::mknod(zero.c_str(), S_IFCHR | 0666, makedev(1, 5)), 0);
    }
    const struct {
        const char *what;
        std::function<void()> plant;
        fs::path target; // what the planted link names, if it is one
        fs::file_type type;
    } cases[] = {
        {"a link to a file", [&] { fs::create_symlink(victim, file); }, victim, fs::file_type::regular},
        {"a link to a fifo", [&] { fs::create_symlink(fifo, file); }, fifo, fs::file_type::fifo},
        {"a link to a zero device", [&] { fs::create_symlink(zero, file); }, zero, fs::file_type::character},
        {"a fifo", [&] { ::mkfifo(file.c_str(), 0600); }, {}, fs::file_type::fifo},
    };
    // Each case rewrites the victim, removes whatever sits at the drag file's name and plants the
    // case's object there.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        {
            QFile precious(QFile::decodeName(victim.c_str()));
            ASSERT_TRUE(precious.open(QIODevice::WriteOnly));
            precious.write("keep me");
        }
        fs::remove(file);
        c.plant();

        // writeDragFile runs in a child process with a bound given to statusOfChild, so a read or
        // write stuck on a fifo or device ends as a failed status instead of a hung test.
        const int status = statusOfChild([&] { return writeDragFile(image, QStringLiteral("Noname"), root) == file; }, 10);

        EXPECT_TRUE(exitedWith(status, 1)) << "wait status " << status;
        // Read only when it is a file: a read through a fifo would hang here.
        const bool ownFile = fs::symlink_status(file).type() == fs::file_type::regular;
        // The drag must leave a regular file, not a link or fifo, at its own name.
        EXPECT_TRUE(ownFile) << "no file of its own";
        if (ownFile) {
            EXPECT_EQ(contentsOf(file), bytesOf(expected));
        }
        // For a link, what it named must keep its type: the fifo stays a fifo and the device a
        // device.
        if (!c.target.empty()) {
            EXPECT_EQ(fs::symlink_status(c.target).type(), c.type) << "what the link named was replaced";
        }
        EXPECT_EQ(contentsOf(victim), QByteArray("keep me"));
    }
    // After every case, the real /dev/zero is still a character device.
    EXPECT_EQ(fs::status("/dev/zero").type(), fs::file_type::character);
}

TEST_F(DragFile, TheSameSoundUnderTwoNamesSharesItsFolder)
{
    const quor::SampleImage image = soundWithGain(8000);
    const fs::path deep = writeDragFile(image, QStringLiteral("deep"), root);
    const fs::path noname = writeDragFile(image, QStringLiteral("Noname"), root);

    // Same image, two names: the folder is chosen by the sound, not the name.
    EXPECT_EQ(deep.parent_path(), noname.parent_path());
    // That folder sits directly under root.
    EXPECT_EQ(deep.parent_path().parent_path(), root);
    // A different gain gives a different folder.
    EXPECT_NE(writeDragFile(soundWithGain(9000), QStringLiteral("deep"), root).parent_path(), deep.parent_path());
}

TEST_F(DragFile, TheDragCarriesTheFileAsAUriList)
{
    const fs::path file = root / "a sound" / "deep.wav";

    // No file is made here; only the path goes into the URL.
    const auto data = fileDragData(file);

    EXPECT_TRUE(data->hasFormat(QStringLiteral("text/uri-list")));
    EXPECT_EQ(data->urls(), QList<QUrl>{QUrl::fromLocalFile(QFile::decodeName(file.c_str()))});
}

TEST_F(DragFile, TheFolderIsUnderTheUsersDataFolder)
{
    // XDG_DATA_HOME is saved and put back around the call, so later tests see the value they
    // started with.
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", folder.path().toLocal8Bit());
    EXPECT_EQ(dragFolder(), root / "quor" / "drag");
    qputenv("XDG_DATA_HOME", previous);
}

} // namespace
