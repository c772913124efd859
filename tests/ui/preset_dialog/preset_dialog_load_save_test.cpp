#include "preset_dialog_fixture.h"

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;
const Calls kLoadCalls{"loadPreset"};
const Calls kSaveCalls{"savePreset"};

TEST_F(PresetDialogTest, SavedPresetIsListedAtOnceAndASelectedOneLoadsByItsResolvedPath)
{
    createFile("kick.bdf");
    restartDialog();

    saveAs("deep");
    EXPECT_EQ(host.savedPaths, std::vector{inStartFolder("deep.bdf")});
    EXPECT_EQ(host.calls, kSaveCalls);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(listedFiles(), (QStringList{"deep.bdf", "kick.bdf"}));

    host.calls.clear();
    host.mode = kPresetModeLoad;
    dialog->showForLoad();
    clickFile("kick.bdf");
    EXPECT_EQ(edit()->text(), "kick.bdf");
    button1()->click();
    EXPECT_EQ(host.readPaths, std::vector{inStartFolder("kick.bdf")});
    EXPECT_EQ(host.calls, kLoadCalls);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(PresetDialogTest, LoadWithNothingEverSelectedFailsAndStaysOpenEvenWithATypedName)
{
    createFile("kick.bdf");
    restartDialog();
    host.mode = kPresetModeLoad;
    dialog->showForLoad();
    edit()->setText("kick.bdf");

    button1()->click();
    ASSERT_EQ(host.readPaths.size(), 1u);
    EXPECT_TRUE(host.readPaths[0].empty());
    EXPECT_EQ(host.calls, kLoadCalls);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(PresetDialogTest, LoadAfterASaveReloadsTheSavedNameWithoutANewSelection)
{
    saveAs("deep");
    host.calls.clear();
    host.mode = kPresetModeLoad;
    dialog->showForLoad();

    button1()->click();
    EXPECT_EQ(dialog->presetName(), "deep.bdf");
    EXPECT_EQ(host.readPaths, std::vector{inStartFolder("deep.bdf")});
    EXPECT_EQ(host.calls, kLoadCalls);
}

TEST_F(PresetDialogTest, DoubleClickOnAFileLoadsItOrSavesOverIt)
{
    createFile("deep.bdf");
    restartDialog();

    host.mode = kPresetModeLoad;
    dialog->showForLoad();
    doubleClickFile("deep.bdf");
    EXPECT_EQ(host.readPaths, std::vector{inStartFolder("deep.bdf")});
    EXPECT_EQ(host.calls, kLoadCalls);
    EXPECT_FALSE(dialog->isVisible());

    host.calls.clear();
    host.mode = kPresetModeSave;
    dialog->showForSave();
    doubleClickFile("deep.bdf");
    EXPECT_EQ(host.savedPaths, std::vector{inStartFolder("deep.bdf")});
    EXPECT_EQ(host.calls, kSaveCalls);
    EXPECT_EQ(listedFiles(), QStringList{"deep.bdf"});
}

TEST_F(PresetDialogTest, SaveAddsTheExtensionOnlyWhenItIsMissing)
{
    const struct {
        const char *typed;
        const char *file;
    } cases[] = {
        {"deep", "deep.bdf"},
        {"deep.bdf", "deep.bdf"},
        {"DEEP.BDF", "DEEP.BDF"},
        {"deep.bd", "deep.bd.bdf"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        saveAs(c.typed);
        ASSERT_FALSE(host.savedPaths.empty());
        EXPECT_EQ(host.savedPaths.back(), inStartFolder(c.file));
        EXPECT_EQ(dialog->presetName(), c.file);
        EXPECT_TRUE(std::filesystem::is_regular_file(inStartFolder(c.file)));
    }
}

TEST_F(PresetDialogTest, WildcardNameIsRefusedWithoutSavingAndTheDialogStays)
{
    saveAs("deep");
    for (const char *typed : {"*.bdf", "deep*", "de?p.bdf"}) {
        SCOPED_TRACE(typed);
        host.calls.clear();
        saveAs(typed);
        EXPECT_EQ(host.calls, Calls{"reportSaveError"});
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->presetName(), "deep.bdf");
    }
    EXPECT_EQ(host.savedPaths.size(), 1u);
    EXPECT_EQ(QDir(startFolder()).entryList(QDir::Files), QStringList{"deep.bdf"});
}

TEST_F(PresetDialogTest, FailedSaveKeepsTheDialogOpen)
{
    saveAs("no-such-folder/deep");
    EXPECT_EQ(host.savedPaths, std::vector{inStartFolder("no-such-folder/deep.bdf")});
    EXPECT_EQ(host.calls, kSaveCalls);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(PresetDialogTest, ButtonDoesNothingOutsideLoadAndSaveModes)
{
    saveAs("deep");
    host.calls.clear();
    host.mode = 0;
    dialog->showForLoad();

    button1()->click();
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(dialog->isVisible());
}

} // namespace
