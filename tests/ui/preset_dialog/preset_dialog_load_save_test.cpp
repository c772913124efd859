#include "preset_dialog_fixture.h"
#include "replace_question_answerer.h"

#include <QApplication>

#include <fstream>
#include <iterator>

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;
const Calls kLoadCalls{"loadPreset"};
const Calls kSaveCalls{"savePreset"};

// Saving again what was just saved must not be refused: the name stays.
TEST_F(PresetDialogTest, SavedPresetIsListedAtOnceAndStaysPickedUnderItsName)
{
    createFile("kick.bdf");
    restartDialog();

    saveAs("deep");
    EXPECT_EQ(host.savedPaths, std::vector{inStartFolder("deep.bdf")});
    EXPECT_EQ(host.calls, kSaveCalls);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(listedFiles(), (QStringList{"deep.bdf", "kick.bdf"}));
    EXPECT_EQ(edit()->text(), "deep.bdf");
    EXPECT_EQ(fileList()->selectedItems(), QList{listedFile("deep.bdf")});

    host.calls.clear();
    dialog->showForSave();
    button1()->click();
    EXPECT_EQ(host.calls, kSaveCalls);
    EXPECT_EQ(host.savedPaths, (std::vector{inStartFolder("deep.bdf"), inStartFolder("deep.bdf")}));
}

// F2 is for typing a name: the box has the focus with its text selected, so
// the first key typed replaces it, also after Load gave the focus to the list.
TEST_F(PresetDialogTest, SaveOpensWithTheNameBoxFocusedAndItsTextSelected)
{
    createFile("kick.bdf");
    restartDialog();
    const auto typeWhereTheFocusIs = [this](const QString &typed) {
        QApplication::setActiveWindow(dialog.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        ASSERT_EQ(QApplication::focusWidget(), edit());
        QTest::keyClicks(QApplication::focusWidget(), typed);
    };

    host.mode = kPresetModeSave;
    dialog->showForSave();
    EXPECT_EQ(edit()->selectedText(), "*.bdf");
    typeWhereTheFocusIs("deep");
    EXPECT_EQ(edit()->text(), "deep");

    dialog->hide();
    host.mode = kPresetModeLoad;
    dialog->showForLoad();
    clickFile("kick.bdf");
    host.mode = kPresetModeSave;
    dialog->showForSave();
    EXPECT_EQ(edit()->selectedText(), "kick.bdf");
    typeWhereTheFocusIs("snare");
    EXPECT_EQ(edit()->text(), "snare");
}

// The box says what Load loads, whether typed or picked; a name that is no
// file's is handed over as no path, which the host reports as a failed load.
TEST_F(PresetDialogTest, LoadTakesTheNameInTheBoxAndOnlyWhenItNamesAFile)
{
    createFile("kick.bdf");
    createFile("picked.bdf");
    QDir(startFolder()).mkdir("folder.bdf");
    const struct {
        const char *typed;
        bool loads;
    } cases[] = {
        {"kick.bdf", true}, {"missing.bdf", false}, {"*.bdf", false}, {"", false}, {"folder.bdf", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        restartDialog();
        host = RecordingPresetHost{};
        host.mode = kPresetModeLoad;
        dialog->showForLoad();
        clickFile("picked.bdf"); // an earlier selection must not win over the typed name
        edit()->setText(c.typed);
        host.calls.clear();

        button1()->click();
        ASSERT_EQ(host.readPaths.size(), 1u);
        EXPECT_EQ(host.readPaths[0], c.loads ? inStartFolder(c.typed) : std::filesystem::path());
        EXPECT_EQ(host.calls, kLoadCalls);
        EXPECT_EQ(dialog->isVisible(), !c.loads);
    }
}

TEST_F(PresetDialogTest, LoadAfterASaveReloadsTheSavedNameWithoutANewSelection)
{
    saveAs("deep");
    host.calls.clear();
    host.mode = kPresetModeLoad;
    dialog->showForLoad();

    button1()->click();
    EXPECT_EQ(edit()->text(), "deep.bdf");
    EXPECT_EQ(host.readPaths, std::vector{inStartFolder("deep.bdf")});
    EXPECT_EQ(host.calls, kLoadCalls);
}

// In Load mode the press of the double click has already played the file;
// the double click keeps it.
TEST_F(PresetDialogTest, DoubleClickOnAFileKeepsItOrSavesOverIt)
{
    createFile("deep.bdf");
    restartDialog();

    host.mode = kPresetModeLoad;
    dialog->showForLoad();
    doubleClickFile("deep.bdf");
    EXPECT_EQ(host.previewedPaths, std::vector{inStartFolder("deep.bdf")});
    EXPECT_EQ(host.calls, (Calls{"previewPreset", "keepBrowsedPreset"}));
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
        EXPECT_EQ(edit()->text(), c.file);
        EXPECT_EQ(fileList()->selectedItems(), QList{listedFile(c.file)});
        EXPECT_TRUE(std::filesystem::is_regular_file(inStartFolder(c.file)));
    }
}

// An existing preset is replaced unasked only when it is the host's own, the
// one its settings were last loaded from or saved as. Any other asks first;
// No writes nothing and keeps the window open with the name.
TEST_F(PresetDialogTest, SavingOverAnotherExistingPresetAsksFirst)
{
    const struct {
        const char *name;
        const char *typed;
        bool hostsOwn; // other.bdf is the host's preset
        bool replace;  // the answer, if asked
        bool asked;
        bool saved;
    } cases[] = {
        {"a new name", "new", false, false, false, true},
        {"the host's own preset", "other", true, false, false, true},
        {"another preset, kept", "other", false, false, true, false},
        {"another preset, replaced", "other.bdf", false, true, true, true},
    };
    const auto bytesOf = [this](const char *name) {
        std::ifstream in(inStartFolder(QString::fromLatin1(name)), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(inStartFolder("new.bdf"));
        std::ofstream(inStartFolder("other.bdf"), std::ios::binary | std::ios::trunc) << "someone's kick";
        restartDialog();
        host = RecordingPresetHost{};
        if (c.hostsOwn)
            host.currentFile = inStartFolder("other.bdf");
        ReplaceQuestionAnswerer answer(c.replace);

        saveAs(c.typed);

        ASSERT_EQ(answer.asked.size(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(answer.asked.front().title, "Replace?");
            EXPECT_TRUE(answer.asked.front().text.contains("other.bdf")) << answer.asked.front().text.toStdString();
            EXPECT_TRUE(answer.asked.front().noByDefault);
            EXPECT_EQ(answer.asked.front().parent, dialog.get());
        }
        EXPECT_EQ(host.calls, c.saved ? kSaveCalls : Calls{});
        EXPECT_EQ(dialog->isVisible(), !c.saved);
        if (!c.saved) {
            EXPECT_EQ(bytesOf("other.bdf"), "someone's kick");
            EXPECT_EQ(edit()->text(), c.typed);
        }
    }
}

// No name, or the extension alone, would save the hidden file ".bdf".
TEST_F(PresetDialogTest, WildcardAndEmptyNamesAreRefusedWithoutSavingAndTheDialogStays)
{
    saveAs("deep");
    for (const char *typed : {"*.bdf", "deep*", "de?p.bdf", "", ".bdf", ".BDF", "sub/"}) {
        SCOPED_TRACE(typed);
        host.calls.clear();
        saveAs(typed);
        EXPECT_EQ(host.calls, Calls{"reportSaveError"});
        EXPECT_TRUE(dialog->isVisible());
    }
    EXPECT_EQ(host.savedPaths.size(), 1u);
    EXPECT_EQ(QDir(startFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"deep.bdf"});
    EXPECT_EQ(listedFiles(), QStringList{"deep.bdf"});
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
