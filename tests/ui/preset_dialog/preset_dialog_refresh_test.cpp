// The lists follow the folder: read anew whenever the window is shown, and
// brought up to date while it is shown, without losing the user's place.
#include "preset_dialog_fixture.h"

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

class PresetDialogRefreshTest : public PresetDialogTest {
protected:
    PresetDialogRefreshTest()
    {
        for (const char *name : {"b.bdf", "d.bdf", "f.bdf"})
            createFile(name);
        restartDialog();
        open(kPresetModeLoad);
    }

    void open(int mode)
    {
        host.mode = mode;
        if (mode == kPresetModeLoad)
            dialog->showForLoad();
        else
            dialog->showForSave();
    }

    void remove(const QString &name) const { ASSERT_TRUE(QDir(startFolder()).remove(name)) << name.toStdString(); }

    // The window learns of a change only from the event loop.
    bool becomesListed(const QStringList &names) const
    {
        return QTest::qWaitFor([&] { return listedFiles() == names; }, 5000);
    }

    QStringList selectedFiles() const
    {
        QStringList names;
        for (const QListWidgetItem *item : fileList()->selectedItems())
            names << item->text();
        return names;
    }
};

// As with presets written by `quor vary` while Quor runs: the next F1 shows
// them, and no longer offers those deleted meanwhile.
TEST_F(PresetDialogRefreshTest, FilesAddedOrRemovedWhileHiddenShowAtTheNextOpening)
{
    dialog->hide();
    createFile("a.bdf");
    createFile("e.bdf");
    remove("d.bdf");

    open(kPresetModeLoad);
    EXPECT_EQ(listedFiles(), (QStringList{"a.bdf", "b.bdf", "e.bdf", "f.bdf"}));
    dialog->hide();
    remove("b.bdf");
    open(kPresetModeSave);
    EXPECT_EQ(listedFiles(), (QStringList{"a.bdf", "e.bdf", "f.bdf"}));
}

TEST_F(PresetDialogRefreshTest, FilesWrittenOrDeletedWhileShownAppearAndGo)
{
    createFile("c.bdf");
    createFile("notes.txt");
    EXPECT_TRUE(becomesListed({"b.bdf", "c.bdf", "d.bdf", "f.bdf"})) << listedFiles().join(' ').toStdString();

    remove("b.bdf");
    EXPECT_TRUE(becomesListed({"c.bdf", "d.bdf", "f.bdf"})) << listedFiles().join(' ').toStdString();

    // Sub-folders too.
    ASSERT_TRUE(QDir(startFolder()).mkdir("kits"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return folderList()->findItems("kits", Qt::MatchExactly | Qt::MatchRecursive).size() == 1; }, 5000));
}

// The preset heard stays selected and in the box, and is not played again.
TEST_F(PresetDialogRefreshTest, TheSelectionAndTheNameBoxSurviveARefresh)
{
    clickFile("d.bdf");
    ASSERT_EQ(host.calls, Calls{"previewPreset"});

    createFile("a.bdf");
    remove("f.bdf");
    ASSERT_TRUE(becomesListed({"a.bdf", "b.bdf", "d.bdf"})) << listedFiles().join(' ').toStdString();
    EXPECT_EQ(selectedFiles(), QStringList{"d.bdf"});
    EXPECT_EQ(fileList()->currentItem(), listedFile("d.bdf"));
    EXPECT_EQ(edit()->text(), "d.bdf");

    dialog->hide();
    createFile("c.bdf");
    open(kPresetModeLoad);
    EXPECT_EQ(listedFiles(), (QStringList{"a.bdf", "b.bdf", "c.bdf", "d.bdf"}));
    EXPECT_EQ(selectedFiles(), QStringList{"d.bdf"});
    EXPECT_EQ(edit()->text(), "d.bdf");
    EXPECT_EQ(host.calls, Calls{"previewPreset"});
}

// A name typed for saving is the user's, whatever the folder does.
TEST_F(PresetDialogRefreshTest, ATypedNameStaysInTheBoxThroughARefresh)
{
    dialog->hide();
    open(kPresetModeSave);
    edit()->setText("new kick");
    createFile("a.bdf");
    ASSERT_TRUE(becomesListed({"a.bdf", "b.bdf", "d.bdf", "f.bdf"}));
    EXPECT_EQ(edit()->text(), "new kick");
    EXPECT_TRUE(selectedFiles().isEmpty());
}

// A selected file deleted is no longer offered: the box shows the mask again.
TEST_F(PresetDialogRefreshTest, ASelectedFileThatIsDeletedIsNoLongerPicked)
{
    clickFile("d.bdf");
    remove("d.bdf");
    ASSERT_TRUE(becomesListed({"b.bdf", "f.bdf"}));
    EXPECT_TRUE(selectedFiles().isEmpty());
    EXPECT_EQ(edit()->text(), "*.bdf");
    EXPECT_EQ(host.calls, Calls{"previewPreset"});
}

} // namespace
