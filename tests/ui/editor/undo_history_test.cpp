// The undo history by settled states, against a bare model.
#include "control_model.h"
#include "readable_values.h"
#include "undo_history.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using quor::ControlId;

class UndoHistoryTest : public ::testing::Test {
protected:
    // The model moved to `value` of one control, with couplings, as a user does.
    quor::ControlPositions moved(ControlId id, int value)
    {
        model.setControl(id, value);
        return model.positions();
    }

    ControlModel model;
    UndoHistory history{model};
    const quor::ControlPositions start;
};

TEST_F(UndoHistoryTest, UndoAndRedoWalkTheSettledStatesExactly)
{
    const auto first = moved(ControlId::startPitch, 1200);
    history.settle(QStringLiteral("Start Freq"));
    const auto second = moved(ControlId::osc2On, 1); // its coupling moves the gain
    history.settle(QStringLiteral("Oscillator2 On"));
    ASSERT_EQ(second.gain, 16000);

    EXPECT_EQ(history.undoLabel(), "Oscillator2 On");
    history.undo();
    EXPECT_EQ(model.positions(), first) << "the gain the coupling moved is back";
    EXPECT_EQ(history.settledPositions(), first);
    EXPECT_EQ(history.undoLabel(), "Start Freq");
    EXPECT_EQ(history.redoLabel(), "Oscillator2 On");
    history.undo();
    EXPECT_EQ(model.positions(), start);
    EXPECT_FALSE(history.canUndo());
    history.undo(); // nothing left: no move
    EXPECT_EQ(model.positions(), start);

    history.redo();
    history.redo();
    EXPECT_EQ(model.positions(), second);
    EXPECT_EQ(history.settledPositions(), second);
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.undoLabel(), "Oscillator2 On");
}

// The preset the settings came from goes back and forth with them; a new
// name alone is a step, and a rename (a save) changes the settled state's
// name without making one.
TEST_F(UndoHistoryTest, ThePresetFollowedTravelsWithThePositions)
{
    PresetShown preset;
    history.followPreset(preset);
    const auto loaded = moved(ControlId::startPitch, 1200);
    preset.file = "/presets/F1.bdf";
    preset.record.words[3] = 1200;
    const PresetShown f1 = preset;
    history.settle(QStringLiteral("Load Preset"));
    preset.file = "/presets/same kick.bdf"; // the same positions under another name
    history.settle(QStringLiteral("Load Preset"));
    ASSERT_EQ(history.undoLabel(), "Load Preset");
    preset.file = "/presets/Mine.bdf";
    history.renameSettled();
    const PresetShown mine = preset;
    history.settle(QStringLiteral("nothing new"));
    EXPECT_EQ(history.undoLabel(), "Load Preset") << "a rename made a step";

    const struct {
        void (UndoHistory::*move)();
        quor::ControlPositions positions;
        PresetShown preset;
    } walk[] = {
        {&UndoHistory::undo, loaded, f1},
        {&UndoHistory::undo, start, PresetShown{}},
        {&UndoHistory::redo, loaded, f1},
        {&UndoHistory::redo, loaded, mine},
    };
    for (const auto &w : walk) {
        (history.*w.move)();
        EXPECT_EQ(model.positions(), w.positions);
        EXPECT_EQ(preset.file, w.preset.file);
        EXPECT_EQ(preset, w.preset);
    }
}

TEST_F(UndoHistoryTest, ASettleWithoutAChangeMakesNoStep)
{
    QSignalSpy changed(&history, &UndoHistory::changed);
    history.settle(QStringLiteral("Randomize"));
    moved(ControlId::gain, 5000);
    moved(ControlId::gain, 1000); // back where it was settled
    history.settle(QStringLiteral("GAIN"));
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(changed.count(), 0);
}

// What the preset window does while the user browses: it moves the model
// without settling, then keeps one preset or goes back.
TEST_F(UndoHistoryTest, UnsettledMovesMakeNoStepAndTheNextSettleStartsFromTheSettledState)
{
    const auto edited = moved(ControlId::endFall, 40);
    history.settle(QStringLiteral("End Freq"));

    quor::ControlPositions tried = edited;
    tried.reverse = 1;
    tried.gain = 30000;
    model.setPositions(tried);
    model.setPositions(quor::ControlPositions{});
    EXPECT_EQ(history.undoLabel(), "End Freq") << "browsing made no step";
    EXPECT_EQ(history.settledPositions(), edited);

    // Cancel: back to the settled state, nothing to settle.
    model.setPositions(history.settledPositions());
    history.settle(QStringLiteral("Load Preset"));
    EXPECT_EQ(history.undoLabel(), "End Freq");

    // Kept: one step from before browsing to the preset kept.
    model.setPositions(quor::ControlPositions{});
    model.setPositions(tried);
    history.settle(QStringLiteral("Load Preset"));
    EXPECT_EQ(history.undoLabel(), "Load Preset");
    history.undo();
    EXPECT_EQ(model.positions(), edited);
}

TEST_F(UndoHistoryTest, ANewStepForgetsWhatCouldBeRedone)
{
    moved(ControlId::phase, 10);
    history.settle(QStringLiteral("Phase"));
    history.undo();
    ASSERT_TRUE(history.canRedo());
    moved(ControlId::reverse, 1);
    history.settle(QStringLiteral("REVEARSE"));
    EXPECT_FALSE(history.canRedo());
    history.undo();
    EXPECT_EQ(model.positions(), start);
    EXPECT_FALSE(history.canUndo());
}

TEST_F(UndoHistoryTest, TheOldestStepsGoBeyondTheLimit)
{
    for (std::size_t step = 1; step <= UndoHistory::kMaxSteps + 2; ++step) {
        moved(ControlId::dcOffset, static_cast<int>(step));
        history.settle(QStringLiteral("DC Offset"));
    }
    std::size_t undone = 0;
    for (; history.canUndo(); ++undone)
        history.undo();
    EXPECT_EQ(undone, UndoHistory::kMaxSteps);
    EXPECT_EQ(model.positions().dcOffset, 2) << "the two oldest steps are gone";
}

} // namespace
