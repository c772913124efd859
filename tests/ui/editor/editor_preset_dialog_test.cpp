// Saving and loading presets through the menu keys and the dialog.
#include "desktop_sound_of.h"
#include "editor_presets_fixture.h"
#include "file_size_limit.h"
#include "replace_question_answerer.h"
#include "up_down.h"

#include <QCheckBox>
#include <QSlider>

namespace {

namespace fs = std::filesystem;

// Lists only regular files, sorted by name. QDir::Name without IgnoreCase sorts by case, so
// "DEEP.BDF" comes before "deep.bd.bdf".
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

class EditorPresetDialogTest : public EditorPresetsTest {
protected:
    // As an arrow press that moved it: the position, then the click event.
    void setUpDown(const char *name, int position) const
    {
        // Sets the position first and then emits clicked, in the order an arrow press gives, so a
        // handler of clicked reads the new position.
        auto *upDown = control<UpDown>(name);
        upDown->setPosition(position);
        emit upDown->clicked();
    }
};

TEST_F(EditorPresetDialogTest, SavedPresetLoadsBackEveryControlAndPlays)
{
    // Moves sliders, boxes and both up-downs, so that the saved record covers every kind of
    // control.
    control<QSlider>("TrackBar1")->setValue(-400);
    control<QSlider>("TrackBar3")->setValue(3210);
    control<QSlider>("TrackBar9")->setValue(17);
    control<QCheckBox>("CheckBox5")->click();
    control<QCheckBox>("CheckBox6")->click(); // brings the low-pass with it
    control<QCheckBox>("CheckBox9")->click();
    control<QSlider>("TrackBar2")->setValue(20000);
    setUpDown("UpDown1", 77);
    setUpDown("UpDown2", 3);
    const quor::ControlPositions saved = window->currentPositions();

    saveThroughDialog("deep");
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_EQ(title(), "deep.bdf");
    // The file holds exactly the record of the positions at save time.
    EXPECT_EQ(fileBytes("deep.bdf"), presetBytes(quor::presetRecordOf(saved)));
    // Saving renders and plays nothing.
    EXPECT_EQ(player->count("play"), 0);
    // The scratch file was rewritten from the image as it is, without a new render.
    std::ifstream scratch(desktopSoundOf(*window).scratchFilePath(), std::ios::binary);
    // Reads the whole scratch file as raw bytes.
    const Bytes scratchBytes{std::istreambuf_iterator<char>(scratch), {}};
    const auto image = window->engine().wavebuf.fileImage();
    EXPECT_EQ(scratchBytes, Bytes(image.begin(), image.end()));

    // Moves every control again, so that the load has something to restore.
    control<QSlider>("TrackBar1")->setValue(9000);
    control<QSlider>("TrackBar3")->setValue(40);
    control<QSlider>("TrackBar9")->setValue(300);
    control<QCheckBox>("CheckBox5")->click();
    control<QCheckBox>("CheckBox2")->click(); // takes the click with it
    control<QCheckBox>("CheckBox9")->click();
    control<QCheckBox>("CheckBox3")->click();
    setUpDown("UpDown1", 0);
    setUpDown("UpDown2", 50);
    // Stops here if the positions still equal saved, since the load checks below would then pass
    // without proving anything.
    ASSERT_NE(window->currentPositions(), saved);

    loadThroughDialog("deep.bdf");
    EXPECT_EQ(window->currentPositions(), saved);
    expectParametersFollowTheControls();
    EXPECT_EQ(title(), "deep.bdf");
    EXPECT_FALSE(dialog()->isVisible());
    // What was played is the sound rendered from the loaded controls.
    EXPECT_EQ(player->count("play"), 1);
    // The player was handed the scratch file, and its bytes are the current render.
    EXPECT_EQ(player->fileName, desktopSoundOf(*window).scratchFilePath().string());
    const auto played = window->engine().wavebuf.fileImage();
    EXPECT_EQ(player->openedFile, Bytes(played.begin(), played.end()));
}

TEST_F(EditorPresetDialogTest, LoadWithNothingEverSelectedReportsAndKeepsTheDialogOpen)
{
    // kick.bdf holds the default positions, and this slider move makes before differ from them, so
    // a wrong load would show.
    control<QSlider>("TrackBar4")->setValue(12);
    const quor::ControlPositions before = window->currentPositions();
    writeFile("kick.bdf", presetBytes(quor::presetRecordOf(quor::ControlPositions{})));

    press(Qt::Key_F1);
    EXPECT_EQ(window->presetMode(), kPresetModeLoad);
    EXPECT_EQ(dialog()->windowTitle(), "Load Preset");
    // Load is pressed with no file ever chosen in the dialog.
    dialogChild<QPushButton>("Button1")->click();

    EXPECT_EQ(title(), "FileLoad Error");
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_EQ(window->currentPositions(), before);
    EXPECT_EQ(player->count("play"), 0);
}

TEST_F(EditorPresetDialogTest, LoadAfterASaveReloadsTheSavedName)
{
    control<QSlider>("TrackBar4")->setValue(77);
    control<QCheckBox>("CheckBox1")->click();
    const quor::ControlPositions saved = window->currentPositions();
    // The save leaves "deep.bdf" as the dialog's name.
    saveThroughDialog("deep");
    control<QSlider>("TrackBar4")->setValue(5);
    control<QCheckBox>("CheckBox1")->click();

    press(Qt::Key_F1);
    // Load with nothing chosen now reloads the saved name instead of failing as in the test above.
    dialogChild<QPushButton>("Button1")->click();
    EXPECT_EQ(window->currentPositions(), saved);
    EXPECT_EQ(title(), "deep.bdf");
    EXPECT_EQ(player->count("play"), 1);
}

// ".bdf" is added unless the typed name already ends with it, in any case.
TEST_F(EditorPresetDialogTest, SaveNamesFollowTheExtensionRule)
{
    struct Case {
        QString typed;
        QString file;
    };
    const Case cases[] = {{"deep", "deep.bdf"}, {"deep.bdf", "deep.bdf"}, {"DEEP.BDF", "DEEP.BDF"},
                          {"deep.bd", "deep.bd.bdf"}};
    // Gives each save its own TrackBar5 value, 101 to 104, so every file's bytes differ. "deep"
    // and "deep.bdf" both write deep.bdf; the second save overwrites the first.
    int end = 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        control<QSlider>("TrackBar5")->setValue(++end); // each save holds something of its own
        saveThroughDialog(c.typed);
        EXPECT_EQ(title(), c.file);
        EXPECT_FALSE(dialog()->isVisible());
        EXPECT_EQ(fileBytes(c.file), presetBytes(quor::presetRecordOf(window->currentPositions())));
    }
    // Three files remain for four cases, since two names map to deep.bdf.
    EXPECT_EQ(filesIn(folder()), (QStringList{"DEEP.BDF", "deep.bd.bdf", "deep.bdf"}));
}

// An empty name would write the hidden file ".bdf".
TEST_F(EditorPresetDialogTest, WildcardAndEmptyNamesAreRefusedWithoutWritingAnything)
{
    // Two wildcard names, an empty name and the bare extension; after each one the folder must
    // still hold no file.
    for (const QString &typed : {QStringLiteral("*.bdf"), QStringLiteral("kick?"), QString(), QStringLiteral(".bdf")}) {
        SCOPED_TRACE(typed.toStdString());
        saveThroughDialog(typed);
        EXPECT_EQ(title(), "FileSave Error");
        EXPECT_TRUE(dialog()->isVisible());
        // QDir::Hidden is included so that a written ".bdf" would be listed.
        EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}

// The saved name stays in the box, so Save again writes the same file again.
TEST_F(EditorPresetDialogTest, SavingAgainUnderTheSameNameWritesTheFileAgain)
{
    saveThroughDialog("deep");
    control<QSlider>("TrackBar3")->setValue(2345);

    // The box still holds "deep" from the first save, so the button saves straight over it.
    press(Qt::Key_F2);
    dialogChild<QPushButton>("Button1")->click();
    EXPECT_EQ(title(), "deep.bdf");
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_EQ(fileBytes("deep.bdf"), presetBytes(quor::presetRecordOf(window->currentPositions())));
}

TEST_F(EditorPresetDialogTest, SaveIntoAMissingFolderOrOverAFolderIsReported)
{
    // A folder named taken.bdf is where "taken" would be saved once ".bdf" is added.
    ASSERT_TRUE(QDir(folder()).mkdir("taken.bdf"));
    for (const QString &typed : {QStringLiteral("missing/deep"), QStringLiteral("taken")}) {
        SCOPED_TRACE(typed.toStdString());
        saveThroughDialog(typed);
        EXPECT_EQ(title(), "FileSave Error");
        EXPECT_TRUE(dialog()->isVisible());
    }
    // The missing folder is not created on the way.
    EXPECT_FALSE(fs::exists(inFolder("missing")));
    EXPECT_TRUE(fs::is_directory(inFolder("taken.bdf")));
    EXPECT_EQ(filesIn(folder()), QStringList());
}

TEST_F(EditorPresetDialogTest, FailedSaveKeepsTheOldFileWhole)
{
    const Bytes old = presetBytes(quor::presetRecordOf(quor::ControlPositions{}));
    writeFile("deep.bdf", old);
    // Answers yes to the replace question, so the failure comes from the write, not from the user.
    ReplaceQuestionAnswerer replace(true); // the user means to save over it
    control<QSlider>("TrackBar3")->setValue(3000);
    {
        // The limit lives only in this block, so the retry below runs without it.
        const FileSizeLimit limit(10);
        saveThroughDialog("deep");
    }
    EXPECT_EQ(title(), "FileSave Error");
    EXPECT_TRUE(dialog()->isVisible());
    // The old bytes are untouched, and the listing below shows no second file left in the folder.
    EXPECT_EQ(fileBytes("deep.bdf"), old);
    EXPECT_EQ(filesIn(folder()), QStringList{"deep.bdf"});

    // Once the disk takes it again, the same dialog saves.
    dialogChild<QPushButton>("Button1")->click();
    EXPECT_EQ(title(), "deep.bdf");
    EXPECT_EQ(fileBytes("deep.bdf"), presetBytes(quor::presetRecordOf(window->currentPositions())));
}

} // namespace
