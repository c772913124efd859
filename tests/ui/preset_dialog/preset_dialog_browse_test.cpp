// Browsing presets by ear: in Load mode every file the user moves to is
// previewed; the window then keeps the one heard or brings back what was before.
#include "preset_dialog_fixture.h"

#include <QApplication>

#include <functional>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

class PresetDialogBrowseTest : public PresetDialogTest {
protected:
    PresetDialogBrowseTest()
    {
        for (const char *name : {"a.bdf", "b.bdf", "c.bdf"})
            createFile(name);
        restartDialog();
        openForLoad();
    }

    // As F1 does it, with the window active as the desktop makes it.
    void openForLoad()
    {
        host.mode = kPresetModeLoad;
        dialog->showForLoad();
        QApplication::setActiveWindow(dialog.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    // A key pressed where the focus is.
    void key(Qt::Key key) const
    {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), key);
    }

    std::vector<std::filesystem::path> inStart(std::initializer_list<const char *> names) const
    {
        std::vector<std::filesystem::path> paths;
        for (const char *name : names)
            paths.push_back(inStartFolder(name));
        return paths;
    }
};

TEST_F(PresetDialogBrowseTest, TheFileListHasTheFocusAndEveryMoveOfTheSelectionIsPreviewed)
{
    EXPECT_EQ(QApplication::focusWidget(), fileList());
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Up);
    clickFile("a.bdf");
    clickFile("a.bdf"); // no move, nothing new to hear
    EXPECT_EQ(host.previewedPaths, inStart({"a.bdf", "b.bdf", "c.bdf", "b.bdf", "a.bdf"}));
    EXPECT_EQ(host.calls, Calls(5, "previewPreset"));
    EXPECT_EQ(edit()->text(), "a.bdf");
    EXPECT_TRUE(dialog->isVisible());
}

// Whichever way the user settles, the preset heard last is kept as it is:
// not loaded, so not played, again.
TEST_F(PresetDialogBrowseTest, EnterLoadOrADoubleClickKeepsThePresetHeardLast)
{
    const struct {
        const char *way;
        std::function<void()> keep;
    } ways[] = {
        {"Enter in the list", [this] { key(Qt::Key_Return); }},
        {"Enter in the name box", [this] { QTest::keyClick(edit(), Qt::Key_Enter); }},
        {"Load", [this] { button1()->click(); }},
        {"double click", [this] { doubleClickFile("b.bdf"); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.way);
        openForLoad();
        clickFile("a.bdf");
        key(Qt::Key_Down);
        host.calls.clear();

        way.keep();
        EXPECT_EQ(host.calls, Calls{"keepBrowsedPreset"});
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(edit()->text(), "b.bdf");
    }
    EXPECT_TRUE(host.readPaths.empty());
}

// The host brings back its settings; the dialog its box and its list.
TEST_F(PresetDialogBrowseTest, EscapeCancelOrClosingTheWindowBringsBackWhatWasBefore)
{
    saveAs("deep");
    const struct {
        const char *way;
        std::function<void()> cancel;
    } ways[] = {
        {"Escape in the list", [this] { key(Qt::Key_Escape); }},
        {"Escape in the name box", [this] { QTest::keyClick(edit(), Qt::Key_Escape); }},
        {"Cancel", [this] { dialog->findChild<QPushButton *>("Button2")->click(); }},
        {"closing the window", [this] { dialog->close(); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.way);
        openForLoad();
        key(Qt::Key_Up);
        key(Qt::Key_Up);
        ASSERT_EQ(edit()->text(), "b.bdf");
        host.calls.clear();

        way.cancel();
        EXPECT_EQ(host.calls, Calls{"restoreBeforeBrowsing"});
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(edit()->text(), "deep.bdf");
        EXPECT_EQ(fileList()->selectedItems(), QList{listedFile("deep.bdf")});
    }

    // Without a preview there is nothing to bring back.
    host.calls.clear();
    openForLoad();
    key(Qt::Key_Escape);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_FALSE(dialog->isVisible());
}

// A file gone since the list was read: the host reports it and browsing
// goes on; the one to keep stays the last that could be heard.
TEST_F(PresetDialogBrowseTest, AFileThatCannotBeReadIsReportedAndBrowsingGoesOn)
{
    key(Qt::Key_Down);
    ASSERT_TRUE(QFile::remove(QDir(startFolder()).filePath("b.bdf")));
    key(Qt::Key_Down);
    EXPECT_EQ(host.calls, Calls(2, "previewPreset"));

    // Load now names the lost file: a failed load, the window stays.
    host.calls.clear();
    key(Qt::Key_Return);
    EXPECT_EQ(host.calls, Calls{"loadPreset"});
    EXPECT_EQ(host.readPaths, std::vector<std::filesystem::path>{{}});
    EXPECT_TRUE(dialog->isVisible());

    host.calls.clear();
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(host.previewedPaths, inStart({"a.bdf", "b.bdf", "c.bdf"}));
    EXPECT_EQ(host.calls, (Calls{"previewPreset", "keepBrowsedPreset"}));
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(PresetDialogBrowseTest, ATypedNameIsLoadedRatherThanThePresetHeard)
{
    key(Qt::Key_Down);
    edit()->setText("c.bdf");
    host.calls.clear();
    button1()->click();
    EXPECT_EQ(host.calls, Calls{"loadPreset"});
    EXPECT_EQ(host.readPaths, inStart({"c.bdf"}));
    EXPECT_FALSE(dialog->isVisible());

    // The load ended the browsing: nothing to bring back any more.
    host.calls.clear();
    openForLoad();
    key(Qt::Key_Escape);
    EXPECT_TRUE(host.calls.empty());
}

// Picking a name to save under is no preview; switching to Save while
// browsing settles on what is heard, which is what would be saved.
TEST_F(PresetDialogBrowseTest, SaveModeNeverPreviewsAndEndsBrowsingByKeeping)
{
    key(Qt::Key_Down);
    host.calls.clear();
    host.mode = kPresetModeSave;
    dialog->showForSave();
    EXPECT_EQ(host.calls, Calls{"keepBrowsedPreset"});

    host.calls.clear();
    clickFile("c.bdf");
    key(Qt::Key_Up);
    EXPECT_EQ(edit()->text(), "b.bdf");
    key(Qt::Key_Escape);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_FALSE(dialog->isVisible());
}

} // namespace
