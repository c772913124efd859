// The preset the program is started with (`quor kick.bdf`, a double-click in
// the file manager): loaded as the Load Preset command loads it, or, when it
// cannot be read, an error that names it and a window as it started.
#include "editor_presets_fixture.h"
#include "preset_at_start.h"
#include "quor_application.h"

#include <QStringList>

#include <sys/stat.h>

namespace {

class PresetAtStartTest : public EditorPresetsTest {
protected:
    PresetAtStartTest()
    {
        QuorApplication::setErrorReporter([this](const QString &text) { reported << text; });
    }
    ~PresetAtStartTest() override { QuorApplication::setErrorReporter({}); }

    QStringList reported;
};

TEST_F(PresetAtStartTest, AReadablePresetIsLoadedAsOneUndoStep)
{
    quor::ControlPositions stored;
    stored.gain = 4321;
    stored.startPitch = 1234;
    stored.tune = -201;
    writeFile("deep kick.bdf", presetBytes(quor::presetRecordOf(stored)));

    EXPECT_TRUE(openPresetAtStart(*window, inFolder("deep kick.bdf")));
    EXPECT_EQ(window->currentPositions(), stored);
    EXPECT_EQ(title(), "deep kick.bdf");
    EXPECT_EQ(window->undoHistory().undoLabel(), "Load Preset");
    EXPECT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
}

TEST_F(PresetAtStartTest, AnUnreadablePresetIsReportedAndNothingChanges)
{
    QDir(folder()).mkdir("folder.bdf");
    ::mkfifo(inFolder("pipe.bdf").c_str(), 0600);
    struct Case {
        const char *name;
        const char *reason;
    };
    for (const Case &c : {Case{"missing.bdf", "No such file or directory"}, Case{"folder.bdf", "Is a directory"},
                          Case{"pipe.bdf", "not a regular file"}}) {
        reported.clear();
        const quor::ControlPositions before = window->currentPositions();
        const QString titleBefore = title();

        EXPECT_FALSE(openPresetAtStart(*window, inFolder(c.name))) << c.name;
        ASSERT_EQ(reported.size(), 1) << c.name;
        EXPECT_TRUE(reported.front().contains(c.name)) << reported.front().toStdString();
        EXPECT_TRUE(reported.front().contains(c.reason)) << reported.front().toStdString();
        EXPECT_EQ(window->currentPositions(), before) << c.name;
        EXPECT_EQ(title(), titleBefore) << c.name;
        EXPECT_FALSE(window->undoHistory().canUndo()) << c.name;
    }
}

} // namespace
