// The factory bank in the preset window: a drive of its own, reached and
// browsed by keyboard, and read-only.
#include "preset_dialog_fixture.h"
#include "preset_drives.h"
#include "preset_folder_list.h"
#include "quor_application.h"

#include <QApplication>
#include <QComboBox>

namespace {

class PresetDialogFactoryTest : public PresetDialogTest {
protected:
    PresetDialogFactoryTest()
    {
        // Save may open at home: a home of the test's own.
        qputenv("HOME", home_.path().toLocal8Bit());
        QuorApplication::setErrorReporter([this](const QString &text) { reported << text; });
        for (const char *name : {"club/Punchy A1.bdf", "club/Tight C2.bdf", "sub/Deep Sub G1.bdf"})
            createBankFile(name);
        dialog = std::make_unique<PresetDialog>(host, nullptr, bank());
        showForLoad();
    }

    void showForLoad()
    {
        host.mode = kPresetModeLoad;
        dialog->showForLoad();
        QApplication::setActiveWindow(dialog.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    QString shownFolder() const { return dialog->findChild<PresetFolderList *>()->directory().canonicalPath(); }

    ~PresetDialogFactoryTest() override
    {
        QuorApplication::setErrorReporter({});
        qputenv("HOME", previousHome_);
    }

    std::filesystem::path bank() const { return QFile::encodeName(bankFolder_.path()).toStdString(); }

    void createBankFile(const QString &name) const
    {
        const QString path = QDir(bankFolder_.path()).filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(QByteArray(100, '\0'));
    }

    // A key pressed where the focus is.
    void key(int key, Qt::KeyboardModifiers modifiers = {}) const
    {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    }

    // From anywhere in the window to the club folder's file list, by keyboard alone.
    void openClubByKeyboard() const
    {
        while (QApplication::focusWidget() != driveList())
            key(Qt::Key_Backtab, Qt::ShiftModifier);
        key(Qt::Key_F); // the drive list finds "Factory presets" by its first letter
        key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), folderList());
        key(Qt::Key_Down); // from the bank to its first style folder, "club"
        key(Qt::Key_Return);
        key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), fileList());
    }

    QComboBox *driveList() const { return dialog->findChild<QComboBox *>("DriveComboBox1"); }

    QStringList reported;

private:
    QByteArray previousHome_ = qgetenv("HOME");
    QTemporaryDir home_;
    QTemporaryDir bankFolder_;
};

TEST_F(PresetDialogFactoryTest, FactoryPresetsIsTheLastDriveAndOnlyWhenThereIsABank)
{
    const int last = driveList()->count() - 1;
    EXPECT_EQ(driveList()->itemText(last), "Factory presets");
    EXPECT_EQ(driveList()->itemData(last).toString(), QFile::decodeName(bank().c_str()));

    const QList<PresetDrive> withoutBank = presetDrives();
    EXPECT_TRUE(std::none_of(withoutBank.cbegin(), withoutBank.cend(),
                             [](const PresetDrive &drive) { return drive.label == kFactoryPresetsLabel; }));
}

TEST_F(PresetDialogFactoryTest, TheKeyboardOpensTheBankAndBrowsesItByEar)
{
    openClubByKeyboard();
    EXPECT_EQ(listedFiles(), (QStringList{"Punchy A1.bdf", "Tight C2.bdf"}));
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(host.previewedPaths, (std::vector<std::filesystem::path>{bank() / "club/Punchy A1.bdf",
                                                                       bank() / "club/Tight C2.bdf"}));
    key(Qt::Key_Return);
    EXPECT_EQ(host.calls.back(), "keepBrowsedPreset");
    EXPECT_FALSE(dialog->isVisible());
}

// Over a bank preset, as a new file in a style folder or in the bank itself:
// the title bar and a message say why, and nothing is written. (Save never
// opens in the bank; the user went there.)
TEST_F(PresetDialogFactoryTest, SavingIntoTheBankIsRefusedWithAMessage)
{
    host.mode = kPresetModeSave;
    dialog->showForSave();
    openClubByKeyboard();
    for (const char *name : {"Punchy A1", "Mine", "../Mine"}) {
        SCOPED_TRACE(name);
        host.calls.clear();
        reported.clear();
        edit()->setText(name);
        button1()->click();
        EXPECT_EQ(host.calls, (std::vector<std::string>{"reportSaveError"}));
        ASSERT_EQ(reported.size(), 1);
        EXPECT_TRUE(reported.front().contains("folder of your own")) << reported.front().toStdString();
        EXPECT_TRUE(dialog->isVisible());
    }
    EXPECT_FALSE(std::filesystem::exists(bank() / "club/Mine.bdf"));
    EXPECT_FALSE(std::filesystem::exists(bank() / "Mine.bdf"));
    EXPECT_EQ(std::filesystem::file_size(bank() / "club/Punchy A1.bdf"), 100u);
}

// Browsing the bank leaves the window in it; Save then opens where the user
// last saved, or at home before any save (or when that folder is gone).
TEST_F(PresetDialogFactoryTest, SaveAfterBrowsingTheBankOpensTheFolderOfTheLastSaveOrHome)
{
    QTemporaryDir gone;
    const QString goneFolder = gone.path();
    gone.remove();
    const struct {
        const char *name;
        QString lastSaveFolder; // as remembered; empty for none
        QString opens;
    } cases[] = {
        {"no save yet", {}, QDir::homePath()},
        {"a save in the start folder", startFolder(), startFolder()},
        {"the folder of the last save is gone", goneFolder, QDir::homePath()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        rememberSaveFolder(c.lastSaveFolder);
        QTest::qWait(QApplication::keyboardInputInterval() + 100); // "F" is then a search of its own
        showForLoad();
        openClubByKeyboard();
        key(Qt::Key_Down); // a bank preset heard

        host.mode = kPresetModeSave;
        dialog->showForSave();

        EXPECT_EQ(shownFolder(), QDir(c.opens).canonicalPath());
        EXPECT_NE(driveList()->currentText(), kFactoryPresetsLabel);
        EXPECT_FALSE(listedFiles().contains("Punchy A1.bdf"));
        EXPECT_EQ(edit()->text(), "Punchy A1.bdf") << "Save offers the name of the preset kept";
        dialog->hide();
    }
}

TEST_F(PresetDialogFactoryTest, ASaveRemembersItsFolderForTheNextSave)
{
    saveAs("Mine");
    showForLoad();
    openClubByKeyboard();
    host.mode = kPresetModeSave;
    dialog->showForSave();
    EXPECT_EQ(shownFolder(), startFolder());
}

// A name typed for saving stays through a change of drive (the bank's own
// included), so that it can be saved elsewhere.
TEST_F(PresetDialogFactoryTest, ANameTypedForSavingSurvivesAChangeOfDrive)
{
    host.mode = kPresetModeSave;
    dialog->showForSave();
    edit()->setText("My Kick");
    for (const int drive : {driveList()->count() - 1, 0}) { // the bank, the root
        SCOPED_TRACE(driveList()->itemText(drive).toStdString());
        driveList()->setCurrentIndex(drive);
        EXPECT_EQ(edit()->text(), "My Kick");
    }
    EXPECT_TRUE(reported.isEmpty()) << reported.join(QLatin1Char('\n')).toStdString();
}

TEST_F(PresetDialogFactoryTest, SavingBesideTheBankStillWrites)
{
    saveAs("Mine"); // the start folder, a temporary folder of the user's
    EXPECT_EQ(host.calls.back(), "savePreset");
    EXPECT_TRUE(reported.isEmpty());
    EXPECT_TRUE(std::filesystem::exists(inStartFolder("Mine.bdf")));
}

} // namespace
