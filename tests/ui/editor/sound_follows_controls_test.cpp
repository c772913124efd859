// After every command that changes the whole kick, the waveform, Save to Wav
// and the drag hold the kick the controls describe; a control moved since
// the last Play dims the waveform until the next one.
#include "edit_window_fixture.h"
#include "private_data_home.h"

#include "preset_record.h"
#include "sound_path.h"

#include <QMimeData>
#include <QUrl>

#include <functional>

namespace {

using quor::ControlId;

QByteArray bytesOf(std::span<const std::uint8_t> bytes)
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// The sound of one Play of `positions`; with no start click the noise's
// seed and counter do not matter.
QByteArray soundOf(const quor::ControlPositions &positions)
{
    return bytesOf(quor::renderPlay(positions, 0, 0)->image.fileImage());
}

// The window with the user's data folder in a folder of the test's own, and
// drags recorded instead of run.
class SoundFollowsControlsTest : public EditWindowTest {
protected:
    // The file a drag of the waveform carries.
    QString dragOut()
    {
        QString file;
        window->setDragStarter([&](QWidget *, std::unique_ptr<QMimeData> data) {
            if (data->urls().size() == 1)
                file = data->urls().front().toLocalFile();
        });
        window->dragSoundOut();
        return file;
    }

    // What Save to Wav writes now (16-bit at 44,100 Hz, as nothing else was chosen).
    QByteArray exported()
    {
        const QString file = path(QStringLiteral("kick.wav"));
        QFile::remove(file);
        EXPECT_TRUE(saveToWav(QStringLiteral("kick")).shown);
        return contentsOf(file);
    }

    // The darkest grey between the two bars at the top, where the waveform
    // is drawn: black for a trace drawn plainly, lighter when dimmed.
    int darkestOfWaveform() const
    {
        const QImage band = window->centralWidget()->grab(QRect(0, 18, 620, 100)).toImage();
        int darkest = 255;
        for (int y = 0; y < band.height(); ++y)
            for (int x = 0; x < band.width(); ++x)
                darkest = std::min(darkest, qGray(band.pixel(x, y)));
        return darkest;
    }
    bool waveformDimmed() const { return darkestOfWaveform() > 0; }

    void loadFile(const std::filesystem::path &file) { ASSERT_TRUE(window->loadPreset(file)); }

    PrivateDataHome dataHome; // made before the window
};

// A kick with no start click, so that its sound is known exactly.
quor::ControlPositions deepKick()
{
    quor::ControlPositions deep;
    deep.osc2On = 1;
    deep.gain = 7777;
    deep.startPitch = 3000;
    deep.middleFall = 70;
    return deep;
}

struct WholeKickCommand {
    const char *name;
    std::function<void()> before; // not counted
    std::function<void()> command;
};

// Undo and redo play the kick they bring back, as the commands they take
// back do: whatever way the sound leaves the window, it is that kick.
TEST_F(SoundFollowsControlsTest, UndoAndRedoPlayTheKickTheyBringBack)
{
    const auto pressed = [this](QKeySequence keys) { return [this, keys] { press(keys); }; };
    const QKeySequence undo(Qt::CTRL | Qt::Key_Z);
    const QKeySequence redo(Qt::CTRL | Qt::Key_Y);
    const std::filesystem::path deepFile = path(QStringLiteral("deep.bdf")).toStdString();
    const WholeKickCommand commands[] = {
        {"undo of a factory preset load",
         [&] { loadFile(std::filesystem::path(QUOR_BANK_SOURCE_DIR) / "clicky/Snap Click.bdf"); }, pressed(undo)},
        {"undo of Randomize", pressed(Qt::CTRL | Qt::Key_R), pressed(undo)},
        {"redo of a preset load",
         [&] {
             quor::writePresetFile(deepFile, quor::presetRecordOf(deepKick()));
             loadFile(deepFile);
             press(undo);
         },
         pressed(redo)},
        {"undo of a slider moved and played",
         [&] {
             slider(ControlId::startPitch)->setValue(2400);
             play();
         },
         pressed(undo)},
        {"undo of a box clicked and played, twice over",
         [&] {
             QTest::mouseClick(box(ControlId::reverse), Qt::LeftButton);
             play();
             QTest::mouseClick(box(ControlId::pitchEcho), Qt::LeftButton);
             play();
             press(undo);
         },
         pressed(undo)},
    };
    for (const WholeKickCommand &c : commands) {
        SCOPED_TRACE(c.name);
        forgetSettings();
        openNewWindow();
        c.before();
        const long plays = player->count("play");

        c.command();

        ASSERT_FALSE(positions().startClick) << "the test needs a kick without noise";
        const QByteArray kick = soundOf(positions());
        EXPECT_EQ(player->count("play"), plays + 1) << "the kick brought back was not played";
        EXPECT_EQ(bytesOf(player->openedFile), kick) << "another kick was played";
        EXPECT_EQ(currentFileImage(), kick) << "the waveform shows another kick";
        EXPECT_FALSE(waveformDimmed());
        EXPECT_EQ(exported(), kick) << "Save to Wav wrote another kick";
        EXPECT_EQ(contentsOf(dragOut()), kick) << "the drag carries another kick";
        EXPECT_TRUE(reported.isEmpty()) << reported.join(QLatin1Char('\n')).toStdString();
    }
}

// Undo with nothing to undo, and redo with nothing to redo, play nothing.
TEST_F(SoundFollowsControlsTest, NothingToUndoOrRedoPlaysNothing)
{
    press(Qt::CTRL | Qt::Key_Z);
    press(Qt::CTRL | Qt::Key_Y);
    EXPECT_EQ(player->count("play"), 0);
}

// Moving a control does not play, and the export stays the last Play; the
// waveform is drawn dimmed while the controls differ from that Play.
TEST_F(SoundFollowsControlsTest, TheWaveformIsDimmedWhileTheControlsDifferFromTheLastPlay)
{
    const struct {
        const char *step;
        std::function<void()> action;
        bool dimmed;
    } steps[] = {
        {"at start, before any sound", [] {}, false},
        {"a slider moved before any Play", [&] { slider(ControlId::startPitch)->setValue(2000); }, false},
        {"Play", [&] { play(); }, false},
        {"a slider moved", [&] { slider(ControlId::endFall)->setValue(100); }, true},
        {"a box clicked as well", [&] { QTest::mouseClick(box(ControlId::reverse), Qt::LeftButton); }, true},
        {"Save to Wav in between", [&] { exported(); }, true},
        {"both moved back", [&] {
             QTest::mouseClick(box(ControlId::reverse), Qt::LeftButton);
             slider(ControlId::endFall)->setValue(quor::ControlPositions{}.endFall);
         }, false},
        {"moved again", [&] { slider(ControlId::gain)->setValue(9000); }, true},
        {"a preset saved (no Play)", [&] { ASSERT_TRUE(window->savePreset(path(QStringLiteral("saved.bdf")).toStdString())); }, true},
        {"Play again", [&] { play(); }, false},
        {"the gain moved", [&] { slider(ControlId::gain)->setValue(100); }, true},
        {"undo, which plays", [&] {
             const long plays = player->count("play");
             activate(); // Save to Wav's dialog had the focus
             press(Qt::CTRL | Qt::Key_Z);
             EXPECT_EQ(player->count("play"), plays + 1);
         }, false},
    };
    QByteArray lastPlay;
    for (const auto &s : steps) {
        SCOPED_TRACE(s.step);
        s.action();
        if (player->count("play") > 0 && lastPlay != bytesOf(player->openedFile))
            lastPlay = bytesOf(player->openedFile);
        EXPECT_EQ(waveformDimmed(), s.dimmed) << "darkest " << darkestOfWaveform();
        EXPECT_LT(darkestOfWaveform(), 200) << "no waveform is seen at all";
        if (!lastPlay.isEmpty()) {
            EXPECT_EQ(currentFileImage(), lastPlay) << "the sound shown is not the last Play";
        }
    }
}

} // namespace
