// Browsing presets by ear in the editor: each preset moved to in the preset
// window loads and plays; Enter keeps it, Escape brings back the controls and
// the title from before.
#include "editor_fixture.h"
#include "editor_presets_fixture.h"
#include "pitch_tables.h"
#include "sound_path.h"
#include "undo_history.h"

#include <QApplication>
#include <QCheckBox>
#include <QSlider>

#include <algorithm>
#include <ctime>
#include <functional>

namespace {

quor::ControlPositions presetWith(int startPitch, int gain, bool osc2On)
{
    quor::ControlPositions positions;
    positions.startPitch = startPitch;
    positions.gain = gain;
    positions.osc2On = osc2On;
    return positions;
}

class EditorPresetBrowseTest : public EditorPresetsTest {
protected:
    EditorPresetBrowseTest()
    {
        writeFile("a.bdf", presetBytes(quor::presetRecordOf(presets[0])));
        writeFile("b.bdf", presetBytes(quor::presetRecordOf(presets[1])));
        writeFile("c.bdf", presetBytes(quor::presetRecordOf(presets[2])));
    }

    // F1 in the editor; the preset window comes up active, the file list
    // re-read, as the user finds it.
    void openPresetWindow() const
    {
        press(Qt::Key_F1);
        QTest::keyClick(dialogChild<QTreeWidget>("DirectoryListBox1"), Qt::Key_Return);
        dialogChild<QListWidget>("FileListBox1")->setFocus();
        QApplication::setActiveWindow(dialog());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog()));
    }

    // A key pressed where the preset window's focus is.
    void key(Qt::Key key) const
    {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), key);
    }

    void clickFile(const QString &name, bool twice = false) const
    {
        auto *files = dialogChild<QListWidget>("FileListBox1");
        const QList<QListWidgetItem *> found = files->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        const QPoint at = files->visualItemRect(found.first()).center();
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, at);
        if (twice) {
            QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(files->viewport(), Qt::LeftButton, {}, at);
        }
    }

    // The number fields' parameters and the envelope graph.
    void expectEverythingFollowsTheControls() const
    {
        expectParametersFollowTheControls();
        EXPECT_EQ(envelopeGraphOf(*window), envelopeGraphFromTables(window->engine().parameters));
    }

    // The controls show the preset, and it is what was played.
    void expectPresetHeard(const quor::ControlPositions &preset, const QString &name, long plays) const
    {
        EXPECT_EQ(window->currentPositions(), preset);
        expectEverythingFollowsTheControls();
        EXPECT_EQ(title(), name);
        EXPECT_EQ(player->count("open"), plays);
        EXPECT_EQ(player->count("play"), plays);
        const auto played = window->engine().wavebuf.fileImage();
        EXPECT_EQ(player->openedFile, Bytes(played.begin(), played.end()));
    }

    // Settings no preset holds: a loaded preset, then controls moved by hand
    // (a coupling among them), so that only a copy can bring them back.
    quor::ControlPositions moveAwayFromAnyPreset() const
    {
        writeFile("start.bdf", presetBytes(quor::presetRecordOf(presetWith(1234, 4321, false))));
        loadThroughDialog("start.bdf");
        control<QCheckBox>("CheckBox5")->click(); // GAIN to 50 %
        control<QSlider>("TrackBar1")->setValue(-777);
        control<QSlider>("TrackBar8")->setValue(33);
        control<QCheckBox>("CheckBox6")->click(); // the low-pass with it
        player->calls.clear();
        return window->currentPositions();
    }

    const quor::ControlPositions presets[3] = {presetWith(100, 2000, true), presetWith(2000, 9000, false),
                                               presetWith(3900, 31000, true)};
};

TEST_F(EditorPresetBrowseTest, ArrowKeysPlayEachPresetAndEscapeBringsBackTheExactSettingsAndTitle)
{
    const quor::ControlPositions before = moveAwayFromAnyPreset();
    openPresetWindow();

    key(Qt::Key_Down);
    {
        SCOPED_TRACE("a");
        expectPresetHeard(presets[0], "a.bdf", 1);
    }
    key(Qt::Key_Down);
    {
        SCOPED_TRACE("b");
        expectPresetHeard(presets[1], "b.bdf", 2);
    }
    key(Qt::Key_Down);
    key(Qt::Key_Up);
    {
        SCOPED_TRACE("c, then b again");
        expectPresetHeard(presets[1], "b.bdf", 4);
    }

    key(Qt::Key_Escape);
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_EQ(window->currentPositions(), before);
    expectEverythingFollowsTheControls();
    EXPECT_EQ(title(), "start.bdf");
    EXPECT_EQ(player->count("play"), 4);
}

TEST_F(EditorPresetBrowseTest, ASingleClickPlaysThePresetAndCancelBringsBackTheSettings)
{
    const quor::ControlPositions before = moveAwayFromAnyPreset();
    openPresetWindow();

    clickFile("c.bdf");
    expectPresetHeard(presets[2], "c.bdf", 1);
    clickFile("a.bdf");
    expectPresetHeard(presets[0], "a.bdf", 2);

    dialogChild<QPushButton>("Button2")->click();
    EXPECT_EQ(window->currentPositions(), before);
    EXPECT_EQ(title(), "start.bdf");
}

// The preset heard is kept as it is, without being played once more, and
// for good: a later Cancel has nothing to bring back.
TEST_F(EditorPresetBrowseTest, EnterLoadOrADoubleClickKeepsThePresetHeard)
{
    const struct {
        const char *way;
        std::function<void()> keep;
    } ways[] = {
        {"Enter", [this] { key(Qt::Key_Return); }},
        {"Load", [this] { dialogChild<QPushButton>("Button1")->click(); }},
        {"double click", [this] { clickFile("b.bdf", true); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.way);
        restartWindow();
        openPresetWindow();
        key(Qt::Key_Down);
        key(Qt::Key_Down);

        way.keep();
        EXPECT_FALSE(dialog()->isVisible());
        expectPresetHeard(presets[1], "b.bdf", 2);

        openPresetWindow();
        key(Qt::Key_Escape);
        EXPECT_EQ(window->currentPositions(), presets[1]);
        EXPECT_EQ(title(), "b.bdf");
    }
}

// However many presets were heard: giving up leaves no step, keeping one
// is one step "Load Preset" from the settings before browsing.
TEST_F(EditorPresetBrowseTest, KeepingABrowsedPresetIsOneUndoStepAndGivingUpLeavesNone)
{
    const quor::ControlPositions before = moveAwayFromAnyPreset();
    UndoHistory &history = window->undoHistory();
    openPresetWindow(); // the moves by hand are settled by now
    const QString lastStep = history.undoLabel();
    ASSERT_EQ(history.settledPositions(), before);

    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Escape);
    EXPECT_EQ(history.undoLabel(), lastStep);
    EXPECT_EQ(history.settledPositions(), before);

    openPresetWindow();
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(history.undoLabel(), "Load Preset");
    history.undo();
    EXPECT_EQ(window->currentPositions(), before);
    EXPECT_EQ(history.undoLabel(), lastStep);
    history.redo();
    EXPECT_EQ(window->currentPositions(), presets[2]);
}

TEST_F(EditorPresetBrowseTest, APresetThatCannotBeReadIsReportedAndBrowsingGoesOn)
{
    const quor::ControlPositions before = moveAwayFromAnyPreset();
    openPresetWindow();
    key(Qt::Key_Down);
    ASSERT_TRUE(QFile::remove(QDir(folder()).filePath("b.bdf")));

    key(Qt::Key_Down);
    EXPECT_EQ(title(), "FileLoad Error");
    EXPECT_EQ(window->currentPositions(), presets[0]);
    EXPECT_EQ(player->count("play"), 1);
    EXPECT_TRUE(dialog()->isVisible());

    key(Qt::Key_Down);
    expectPresetHeard(presets[2], "c.bdf", 2);
    key(Qt::Key_Escape);
    EXPECT_EQ(window->currentPositions(), before);
    EXPECT_EQ(title(), "start.bdf");
}

// The presets beside the one heard are rendered ahead; what a step plays
// must still be exactly the render of that moment: the controls, the click
// counter carried on, the click's noise seeded with the second of the key
// press. The waits give the renders ahead time to finish; the last is long
// enough for a kick with a click to be rendered for a second now past, and
// one file is rewritten after its kick was rendered ahead.
TEST_F(EditorPresetBrowseTest, EachStepSoundsAsRenderingItThenWouldMakeIt)
{
    quor::ControlPositions withClick = presetWith(700, 5000, true);
    withClick.startClick = withClick.lowPass = true;
    withClick.clickAmount = 800;
    writeFile("b.bdf", presetBytes(quor::presetRecordOf(withClick)));
    const quor::ControlPositions rewritten = presetWith(1500, 12000, false);
    openPresetWindow();

    struct Step {
        const char *what;
        Qt::Key key;
        int waitMs;
        std::function<void()> before = [] {};
    };
    const Step steps[] = {
        {"a", Qt::Key_Down, 100},
        {"b, with a click", Qt::Key_Down, 100},
        {"a again", Qt::Key_Up, 100},
        {"b, two seconds on", Qt::Key_Down, 2100},
        {"c, rewritten meanwhile", Qt::Key_Down, 100,
         [&] { writeFile("c.bdf", presetBytes(quor::presetRecordOf(rewritten))); }},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        QTest::qWait(step.waitMs);
        step.before();
        const int clickcount = window->engine().clickcount;
        const auto from = static_cast<std::uint32_t>(std::time(nullptr));
        key(step.key);
        const auto to = static_cast<std::uint32_t>(std::time(nullptr));
        const auto heard = window->engine().wavebuf.fileImage();
        bool matched = false;
        for (std::uint32_t seed = from; seed <= to && !matched; ++seed) {
            const auto rendered = quor::renderPlay(window->currentPositions(), seed, clickcount);
            matched = std::ranges::equal(heard, rendered->image.fileImage()) &&
                      window->engine().clickcount == rendered->clickcount;
        }
        EXPECT_TRUE(matched);
    }
    EXPECT_EQ(window->currentPositions(), rewritten);
}

// What is heard while browsing is what loading the file gives: the words a
// short file lacks come from the preset from before browsing, not from the
// one heard just before it.
TEST_F(EditorPresetBrowseTest, AShortPresetIsHeardOverTheSettingsFromBeforeBrowsing)
{
    moveAwayFromAnyPreset(); // start.bdf's record: Start Freq 1234
    const Bytes full = presetBytes(quor::presetRecordOf(presetWith(50, 6000, true)));
    writeFile("d-short.bdf", std::span(full).first(12)); // words 0 to 2: DC Offset and GAIN
    openPresetWindow();
    clickFile("c.bdf");

    key(Qt::Key_Down);
    EXPECT_EQ(title(), "d-short.bdf");
    EXPECT_EQ(window->currentPositions().gain, 6000);
    EXPECT_EQ(window->currentPositions().startPitch, 1234);
    key(Qt::Key_Return);

    // The record kept is that one too: an empty file loads it once more.
    writeFile("empty.bdf", {});
    loadThroughDialog("empty.bdf");
    EXPECT_EQ(window->currentPositions().gain, 6000);
    EXPECT_EQ(window->currentPositions().startPitch, 1234);
}

// The name typed into the box wins over the preset heard.
TEST_F(EditorPresetBrowseTest, ATypedNameIsLoadedAndANameOfNoFileIsAnError)
{
    openPresetWindow();
    key(Qt::Key_Down);
    dialogChild<QLineEdit>("Edit1")->setText("c.bdf");
    dialogChild<QPushButton>("Button1")->click();
    expectPresetHeard(presets[2], "c.bdf", 2);
    EXPECT_FALSE(dialog()->isVisible());

    openPresetWindow();
    dialogChild<QLineEdit>("Edit1")->setText("missing.bdf");
    dialogChild<QPushButton>("Button1")->click();
    EXPECT_EQ(title(), "FileLoad Error");
    EXPECT_EQ(window->currentPositions(), presets[2]);
    EXPECT_TRUE(dialog()->isVisible());
}

// The window remembers its folder in the user's settings (here the tests'
// own), so a new editor, as after a restart of Quor, opens the preset window there.
TEST_F(EditorPresetBrowseTest, ThePresetWindowOpensInTheFolderUsedLastAfterARestart)
{
    ASSERT_TRUE(QDir(folder()).mkdir("kicks"));
    writeFile("kicks/deep.bdf", presetBytes(quor::presetRecordOf(presets[0])));
    press(Qt::Key_F1);
    auto *folders = dialogChild<QTreeWidget>("DirectoryListBox1");
    QTest::keyClick(folders, Qt::Key_Return); // re-read: "kicks" is new
    ASSERT_EQ(folders->currentItem()->childCount(), 1);
    folders->setCurrentItem(folders->currentItem()->child(0));
    QTest::keyClick(folders, Qt::Key_Return);

    restartWindow();
    press(Qt::Key_F1);
    auto *files = dialogChild<QListWidget>("FileListBox1");
    ASSERT_EQ(files->count(), 1);
    EXPECT_EQ(files->item(0)->text(), "deep.bdf");
}

} // namespace
