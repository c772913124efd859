/*
 * Tests how the preset dialog's folder tree, drive combo box and file list follow one folder in
 * Load mode. The fixture adds a "sub" folder holding inner.bdf beside outer.bdf, restarts the
 * dialog so it reads them, and opens it for loading. Helpers find tree items by the full path kept
 * in each item's Qt::UserRole data, so a test can click or double-click a folder and then check
 * which one is current. Several tests add a drive entry by hand or restart the dialog, to check
 * what a new dialog remembers and how a failed switch is handled.
 */
#include "preset_dialog_fixture.h"
#include "quor_application.h"

#include <QComboBox>
#include <QImage>
#include <QStyle>
#include <QTreeWidgetItemIterator>

#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

namespace {

class PresetDialogFoldersTest : public PresetDialogTest {
protected:
    PresetDialogFoldersTest()
    {
        QDir(startFolder()).mkdir("sub");
        createFile("outer.bdf");
        createFile("sub/inner.bdf");
        // The dialog built by the base fixture read the folder before these files existed, so a
        // new one is needed to list them.
        restartDialog();
        host.mode = kPresetModeLoad;
        dialog->showForLoad();
    }

    QString subFolder() const { return QDir(startFolder()).filePath("sub"); }

    // The current tree item is the folder the file list shows; its UserRole data holds the full
    // path, while its text is only the name.
    QString shownFolder() const { return folderList()->currentItem()->data(0, Qt::UserRole).toString(); }

    QTreeWidgetItem *folderItem(const QString &path) const
    {
        // Walks the whole tree depth first, so nested items such as sub under the start folder are
        // found; returns null when no item carries that path.
        for (QTreeWidgetItemIterator it(folderList()); *it; ++it) {
            if ((*it)->data(0, Qt::UserRole).toString() == path)
                return *it;
        }
        return nullptr;
    }

    QPoint folderPoint(const QString &path) const
    {
        QTreeWidgetItem *item = folderItem(path);
        EXPECT_NE(item, nullptr) << path.toStdString();
        // A missing item fails the test through the EXPECT above but still yields a default point,
        // so the caller goes on instead of dereferencing null.
        return item ? folderList()->visualItemRect(item).center() : QPoint();
    }

    QComboBox *driveList() const { return dialog->findChild<QComboBox *>("DriveComboBox1"); }
};

TEST_F(PresetDialogFoldersTest, FileListShowsOnlyMatchingOrdinaryFilesSorted)
{
    // Expected: only the .bdf names that are ordinary files or links to one, with hidden names,
    // other extensions, folders, the fifo and links to a fifo, a folder or nothing all left out.
    for (const char *name : {"b.bdf", "A.bdf", "c.BDF", "notes.txt", "deep.bdf.txt", ".hidden.bdf"})
        createFile(name);
    const QDir start(startFolder());
    start.mkdir("folder.bdf");
    // mkfifo returns 0 on success; the pipe matches the mask by name but is not an ordinary file.
    ASSERT_EQ(mkfifo(QFile::encodeName(start.filePath("pipe.bdf")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(start.filePath("b.bdf"), start.filePath("linked.bdf")));
    // "gone" is never created, so this link points at nothing.
    ASSERT_TRUE(QFile::link(start.filePath("gone"), start.filePath("dangling.bdf")));
    ASSERT_TRUE(QFile::link(start.filePath("pipe.bdf"), start.filePath("pipe-link.bdf")));
    ASSERT_TRUE(QFile::link(start.filePath("folder.bdf"), start.filePath("folder-link.bdf")));
    restartDialog();

    EXPECT_EQ(listedFiles(), (QStringList{"A.bdf", "b.bdf", "c.BDF", "linked.bdf", "outer.bdf"}));
    // With nothing picked, the name box shows the mask.
    EXPECT_EQ(edit()->text(), "*.bdf");
    EXPECT_EQ(shownFolder(), startFolder());
}

// Only what opens as a folder is listed as one: a folder or a link to a
// folder, not a link to a fifo, a file or nothing.
TEST_F(PresetDialogFoldersTest, FolderListShowsOnlyFoldersAndLinksToFolders)
{
    const QDir start(startFolder());
    ASSERT_EQ(mkfifo(QFile::encodeName(start.filePath("pipe")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(start.filePath("pipe"), start.filePath("pipe-link")));
    ASSERT_TRUE(QFile::link(start.filePath("outer.bdf"), start.filePath("file-link")));
    ASSERT_TRUE(QFile::link(start.filePath("gone"), start.filePath("dangling-link")));
    ASSERT_TRUE(QFile::link(subFolder(), start.filePath("sub-link")));
    restartDialog();

    QStringList listed;
    // Only the direct children of the start folder's item are collected, so the expected list is
    // exactly its sub-folders in order.
    QTreeWidgetItem *shown = folderItem(startFolder());
    ASSERT_NE(shown, nullptr);
    for (int i = 0; i < shown->childCount(); ++i)
        listed << shown->child(i)->text(0);
    EXPECT_EQ(listed, (QStringList{"sub", "sub-link"}));
}

TEST_F(PresetDialogFoldersTest, SingleClickSelectsAFolderAndDoubleClickOrEnterOpensIt)
{
    clickFile("outer.bdf");
    // A single click on a folder only selects it: the file list and the name box, which holds the
    // file clicked before, stay as they were.
    QTest::mouseClick(folderList()->viewport(), Qt::LeftButton, {}, folderPoint(subFolder()));
    EXPECT_EQ(listedFiles(), QStringList{"outer.bdf"});
    EXPECT_EQ(edit()->text(), "outer.bdf");

    doubleClick(folderList(), folderPoint(subFolder()));
    EXPECT_EQ(shownFolder(), subFolder());
    EXPECT_EQ(listedFiles(), QStringList{"inner.bdf"});
    EXPECT_EQ(edit()->text(), "*.bdf");
    // The parents stay listed above the opened folder.
    ASSERT_NE(folderItem(startFolder()), nullptr);
    // Opening sub keeps the start folder as its parent item rather than rebuilding the tree around
    // sub alone.
    EXPECT_EQ(folderList()->currentItem()->parent(), folderItem(startFolder()));

    folderList()->setCurrentItem(folderItem(startFolder()));
    // Return on the current item opens it as a double click does.
    QTest::keyClick(folderList(), Qt::Key_Return);
    EXPECT_EQ(shownFolder(), startFolder());
    EXPECT_EQ(listedFiles(), QStringList{"outer.bdf"});
}

TEST_F(PresetDialogFoldersTest, NamesResolveInTheShownFolderAndTheWorkingDirectoryStays)
{
    doubleClick(folderList(), folderPoint(subFolder()));
    clickFile("inner.bdf");
    // The preview path is built from the shown folder, not from the working directory, which stays
    // the start folder.
    EXPECT_EQ(host.previewedPaths,
              std::vector<std::filesystem::path>{QFile::encodeName(QDir(subFolder()).filePath("inner.bdf")).toStdString()});

    saveAs("deep");
    EXPECT_EQ(host.savedPaths.back(), QFile::encodeName(QDir(subFolder()).filePath("deep.bdf")).toStdString());
    EXPECT_EQ(listedFiles(), (QStringList{"deep.bdf", "inner.bdf"}));
    EXPECT_FALSE(QFile::exists(QDir(startFolder()).filePath("deep.bdf")));
    EXPECT_EQ(QDir::currentPath(), startFolder());

    // A drive mounted on the start folder, so that choosing it is a real change.
    driveList()->addItem("start", startFolder());
    // Choosing the added last entry changes the combo box's index, which moves the lists to that
    // entry's folder.
    driveList()->setCurrentIndex(driveList()->count() - 1);
    EXPECT_EQ(shownFolder(), startFolder());
    EXPECT_EQ(listedFiles(), QStringList{"outer.bdf"});
    EXPECT_EQ(QDir::currentPath(), startFolder());
}

TEST_F(PresetDialogFoldersTest, EveryFileRowCarriesTheFileIcon)
{
    createFile("deep.bdf");
    restartDialog();
    // Reference image from the dialog's own style at 16 pixels, compared with each row's icon
    // image by image.
    const QImage fileIcon = dialog->style()->standardIcon(QStyle::SP_FileIcon).pixmap(16).toImage();
    // Two rows: outer.bdf from the fixture and deep.bdf.
    ASSERT_EQ(fileList()->count(), 2);
    for (int row = 0; row < fileList()->count(); ++row) {
        SCOPED_TRACE(row);
        const QIcon icon = fileList()->item(row)->icon();
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.pixmap(16).toImage(), fileIcon);
    }
}

// Kept in the user's settings (here the tests' own), so a new window, as
// after a restart of Quor, opens where the last one was; a folder gone since
// gives way to the working directory.
TEST_F(PresetDialogFoldersTest, TheWindowOpensInTheFolderShownLastEvenAfterARestart)
{
    doubleClick(folderList(), folderPoint(subFolder()));
    restartDialog();
    EXPECT_EQ(shownFolder(), subFolder());
    EXPECT_EQ(listedFiles(), QStringList{"inner.bdf"});
    // The drive entry chosen on restart is one whose folder is a prefix of the remembered folder.
    EXPECT_TRUE(subFolder().startsWith(driveList()->currentData().toString()));

    // A drive chosen is a folder shown too.
    driveList()->addItem("start", startFolder());
    driveList()->setCurrentIndex(driveList()->count() - 1);
    restartDialog();
    EXPECT_EQ(shownFolder(), startFolder());

    doubleClick(folderList(), folderPoint(subFolder()));
    // Removing sub makes the remembered folder vanish, so the next dialog must fall back.
    ASSERT_TRUE(QDir(subFolder()).removeRecursively());
    restartDialog();
    EXPECT_EQ(shownFolder(), startFolder());
    EXPECT_EQ(listedFiles(), QStringList{"outer.bdf"});
}

TEST_F(PresetDialogFoldersTest, DriveListOffersRootAndHomeAndStartsOnTheStartFoldersDrive)
{
    EXPECT_GE(driveList()->findData(QDir::rootPath()), 0);
    EXPECT_GE(driveList()->findData(QDir::homePath()), 0);
    EXPECT_TRUE(startFolder().startsWith(driveList()->currentData().toString()));
}

TEST_F(PresetDialogFoldersTest, DriveThatCannotBeEnteredIsReportedAndTheListsKeepTheOldFolder)
{
    const QString gone = QDir(startFolder()).filePath("unplugged");
    driveList()->addItem("unplugged", gone);
    QStringList reported;
    // The lambda captures reported by reference, so the reporter is cleared right after the switch
    // to keep it from outliving this local list.
    QuorApplication::setErrorReporter([&](const QString &text) { reported << text; });

    driveList()->setCurrentIndex(driveList()->count() - 1);
    QuorApplication::setErrorReporter({});
    // Exactly one report for one failed switch.
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].contains("unplugged")) << reported[0].toStdString();
    EXPECT_EQ(shownFolder(), startFolder());
    EXPECT_EQ(listedFiles(), QStringList{"outer.bdf"});

    // The lists are still usable afterwards.
    doubleClick(folderList(), folderPoint(subFolder()));
    EXPECT_EQ(listedFiles(), QStringList{"inner.bdf"});
}

} // namespace
