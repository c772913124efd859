// Edit ▸ Randomize in the window: in range, couplings holding, played at once,
// one step a press, as far as the amount chosen, keeping the note when asked.
#include "edit_window_fixture.h"

#include "settled_pitch.h"

#include <QActionGroup>
#include <QMenu>

#include <cmath>
#include <cstdlib>

namespace {

using quor::ControlId;
using EditorRandomizeTest = EditWindowTest;

// Sixty Ctrl+R presses at 100 %. Each is checked against every control's range, the start-click
// coupling, a change from the press before, exactly one more play, the player's file and the undo
// text. Then 59 undos and the undo from the last press walk seen back to its first entry.
TEST_F(EditorRandomizeTest, EveryPressStaysInRangeKeepsTheCouplingsPlaysAndIsOneStep)
{
    action("RandomizeAmount100")->trigger();
    constexpr int kPresses = 60;
    // seen[0] holds the positions before any press, so seen[n] holds those after press n. After
    // the loop there are 61 entries.
    std::vector<quor::ControlPositions> seen{positions()};
    for (int n = 1; n <= kPresses; ++n) {
        SCOPED_TRACE(n);
        press(Qt::CTRL | Qt::Key_R);
        const quor::ControlPositions &now = positions();
        for (const quor::ControlSpec &control : quor::kControls) {
            EXPECT_GE(now[control.id], control.range.min) << control.name;
            EXPECT_LE(now[control.id], control.range.max) << control.name;
        }
        // This reads as an implication: with startClick at 0 it passes whatever lowPass is, and
        // with startClick set it needs lowPass set too.
        EXPECT_TRUE(!now.startClick || now.lowPass) << "a start click without the low-pass";
        // Only the press just before is compared, so an earlier throw coming round again would not
        // fail here.
        EXPECT_NE(now, seen.back());
        // count("play") adds up over the whole test, so after press n it must equal n. A press
        // that played twice, or not at all, breaks the equality from that n on.
        EXPECT_EQ(player->count("play"), n) << "each press plays its kick once";
        // The player's opened bytes are wrapped in a QByteArray to compare with
        // currentFileImage(). This shows the kick played is the one the controls now make.
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(player->openedFile.data()),
                             static_cast<qsizetype>(player->openedFile.size())),
                  currentFileImage());
        EXPECT_EQ(action("Undo1")->text(), "Undo Randomize");
        seen.push_back(now);
    }
    // One step a press: each undo goes back exactly one press.
    for (int n = kPresses - 1; n >= 0; --n) {
        // Starting after press 60, the undos land on seen[59], then seen[58], down to seen[0]. Two
        // presses merged into one step would put some index out of line.
        action("Undo1")->trigger();
        ASSERT_EQ(positions(), seen[static_cast<std::size_t>(n)]) << n;
    }
    // Once the undos have come back to seen[0], no step is left, so the presses were the only
    // steps in the history.
    EXPECT_FALSE(action("Undo1")->isEnabled());
}

// For each amount, 40 throws. The bound is checked in whole numbers by cross-multiplying: on a
// range 0..4800 at 10 %, moved × 100 ≤ 4800 × 10 allows a move of at most 480.
TEST_F(EditorRandomizeTest, NoControlMovesFurtherThanTheAmount)
{
    for (const int amount : {10, 50}) {
        SCOPED_TRACE(amount);
        action(("RandomizeAmount" + std::to_string(amount)).c_str())->trigger();
        // The amount the window reports must have followed the menu entry before any throw relies
        // on it.
        ASSERT_EQ(window->randomizeAmount(), amount);
        long furthest = 0; // in hundredths of a range
        for (int press = 0; press < 40; ++press) {
            const quor::ControlPositions before = positions();
            action("Randomize1")->trigger();
            for (const quor::ControlSpec &control : quor::kControls) {
                // Toggles are left out; only ranged controls are measured against the amount.
                if (control.kind == quor::ControlKind::toggle)
                    continue;
                const long width = control.range.max - control.range.min;
                // Both positions are taken as long before subtracting, and labs gives the distance
                // whichever way the control moved.
                const long moved = std::labs(static_cast<long>(positions()[control.id]) - before[control.id]);
                EXPECT_LE(moved * 100, width * amount) << control.name;
                // The largest move seen, in whole hundredths of a range, rounded down. A move of
                // 1000 on a width of 4800 gives 20.
                furthest = std::max(furthest, moved * 100 / width);
            }
        }
        // The check is at least 25 hundredths at 50 % and 5 at 10 %, over all throws and controls,
        // so a randomizer that barely moves anything fails even while keeping within the bound.
        EXPECT_GE(furthest, amount / 2) << "the amount is used, not just respected";
    }
}

// The four amounts are the entries of the submenu hung on RandomizeAmount1, in menu order.
TEST_F(EditorRandomizeTest, TheAmountsAreOneChoiceOf)
{
    const std::pair<const char *, QString> amounts[] = {
        {"RandomizeAmount10", "10 %"},
        {"RandomizeAmount25", "25 %"},
        {"RandomizeAmount50", "50 %"},
        {"RandomizeAmount100", "100 %"},
    };
    QMenu *menu = action("RandomizeAmount1")->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(action("RandomizeAmount1")->text(), "Randomize Amount");
    // std::ssize gives a signed count to match the qsizetype from actions().size().
    ASSERT_EQ(menu->actions().size(), std::ssize(amounts));
    for (std::size_t i = 0; i < std::size(amounts); ++i) {
        QAction *amount = menu->actions()[static_cast<qsizetype>(i)];
        EXPECT_EQ(amount->objectName(), amounts[i].first);
        EXPECT_EQ(amount->text(), amounts[i].second);
        EXPECT_TRUE(amount->isCheckable());
        // The expected state is keyed on the entry's text, so only the "25 %" row expects a tick
        // at start.
        EXPECT_EQ(amount->isChecked(), amounts[i].second == "25 %") << "25 % at first";
        ASSERT_NE(amount->actionGroup(), nullptr);
        // Because the group is exclusive, triggering 50 % must untick 25 %, which the last three
        // lines check.
        EXPECT_TRUE(amount->actionGroup()->isExclusive());
    }
    action("RandomizeAmount50")->trigger();
    EXPECT_FALSE(action("RandomizeAmount25")->isChecked());
    EXPECT_TRUE(action("RandomizeAmount50")->isChecked());
}

// The same throw with and without the note kept differs in Tune alone, and
// kept, the kick settles on its note again, press after press.
TEST_F(EditorRandomizeTest, KeepingTheNoteSettlesEveryThrowOnTheNoteItHadAsOneStep)
{
    QAction *keepsNote = action("RandomizeKeepsNote1");
    EXPECT_TRUE(keepsNote->isCheckable());
    EXPECT_FALSE(keepsNote->isChecked()) << "off at first";
    // Tune is set away from 0 first, so "Tune stays" is checked against a value the throw could
    // not reach by chance of the default.
    slider(ControlId::tune)->setValue(-700);
    int kept = 0;
    // randomizeWithSeed repeats a throw for a given seed, so the same throw can be made unticked
    // and ticked from the same positions.
    for (std::uint32_t seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE(seed);
        const quor::ControlPositions before = positions();
        const int noteBefore = quor::settledPitch(before).midiNote;
        const long playsBefore = player->count("play");

        // Unticked, the throw is made and then undone, so the ticked throw starts again from
        // before.
        keepsNote->setChecked(false);
        window->randomizeWithSeed(seed);
        const quor::ControlPositions thrown = positions();
        EXPECT_EQ(thrown.tune, before.tune) << "unticked, Tune stays";
        // The undo between the two throws also plays, which is why three plays are counted below.
        action("Undo1")->trigger();
        ASSERT_EQ(positions(), before);

        keepsNote->setChecked(true);
        window->randomizeWithSeed(seed);
        // Copying the unticked throw's Tune into the kept throw leaves Tune as the only control
        // allowed to differ. Equality then proves every other control matches.
        quor::ControlPositions untuned = positions();
        untuned.tune = thrown.tune;
        EXPECT_EQ(untuned, thrown) << "keeping the note moves Tune alone";
        // needed is the Tune in cents that would settle this curve on noteBefore. It is only
        // expected exactly when it lies within −4800..4800.
        const int needed = quor::tuneCentsForNote(positions(), noteBefore);
        if (needed >= -4800 && needed <= 4800) {
            const quor::SettledPitch settled = quor::settledPitch(positions());
            EXPECT_EQ(settled.midiNote, noteBefore);
            // Settled on the note means within half a cent of it.
            EXPECT_LE(std::abs(settled.cents), 0.5);
            EXPECT_EQ(positions().tune, needed);
            ++kept;
        }
        // Three plays per seed: the unticked throw, the undo and the ticked throw.
        EXPECT_EQ(player->count("play"), playsBefore + 3) << "each press plays once, and so does the undo between";
        EXPECT_EQ(action("Undo1")->text(), "Undo Randomize");
        action("Undo1")->trigger();
        EXPECT_EQ(positions(), before) << "one step";
        // The redo leaves the kept throw in place, so the next seed throws from it and reads its
        // note afresh.
        action("Redo1")->trigger(); // go on from the kept throw
    }
    // At least 8 of the 16 seeds must land within Tune's reach, or the note checks above would
    // hardly run.
    EXPECT_GE(kept, 8) << "most throws lie within Tune's reach";
}

// Tune at the top of its range cannot follow a throw whose kick falls lower:
// the kick then settles on the nearest note within reach.
TEST_F(EditorRandomizeTest, BeyondTunesReachAKeptNoteGivesWayToTheNearestNoteInReach)
{
    action("RandomizeKeepsNote1")->setChecked(true);
    action("RandomizeAmount100")->trigger();
    // Tune at 4800 is the top of its range, so any throw that needs more than 4800 cents cannot
    // keep the note.
    slider(ControlId::tune)->setValue(4800);
    const quor::ControlPositions before = positions();
    const int noteBefore = quor::settledPitch(before).midiNote;
    int beyond = 0;
    for (std::uint32_t seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE(seed);
        window->randomizeWithSeed(seed);
        const quor::SettledPitch settled = quor::settledPitch(positions());
        EXPECT_LE(std::abs(settled.cents), 0.5) << "on a note either way";
        // If the old note would need Tune above 4800, the kick must settle within the last 100
        // cents below the top, and on a lower note.
        if (quor::tuneCentsForNote(positions(), noteBefore) > 4800) {
            EXPECT_GT(positions().tune, 4800 - 100);
            EXPECT_LE(positions().tune, 4800);
            EXPECT_LT(settled.midiNote, noteBefore);
            // The next note up needs 100 cents more, beyond 4800 because Tune is above 4700. With
            // Tune at 4760, it would need 4860. So the settled note is the highest in reach.
            EXPECT_EQ(quor::tuneCentsForNote(positions(), settled.midiNote + 1), positions().tune + 100)
                << "the next note up is the first beyond reach";
            ++beyond;
        } else {
            EXPECT_EQ(settled.midiNote, noteBefore);
        }
        // Each seed is undone so that every throw starts from the same before and the same
        // noteBefore.
        action("Undo1")->trigger();
        ASSERT_EQ(positions(), before);
    }
    // At least 2 seeds must go beyond reach, or the branch above would never be checked.
    EXPECT_GE(beyond, 2) << "the throws must reach beyond Tune for this to show anything";
}

} // namespace
