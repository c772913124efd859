// The editor's model of the controls: couplings, clamping and what it announces.
#include "announced_changes.h"

#include "preset_apply.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using quor::ControlId;

// One setControl call, made from the positions in before, together with the exact list of
// announcements it must produce. That list also fixes the end state, because the test lays it over
// before.
struct CouplingCase {
    const char *name;
    quor::ControlPositions before;
    ControlId moved;
    int value;
    std::vector<Change> announced; // in table order
};

// Unlisted controls keep ControlPositions' default values. The cases expect gain to be 1000 there.
quor::ControlPositions with(std::initializer_list<std::pair<ControlId, int>> positions)
{
    quor::ControlPositions p;
    for (const auto &[id, position] : positions)
        p[id] = position;
    return p;
}

TEST(ControlModelTest, AMoveAnnouncesExactlyTheControlsThatReallyChanged)
{
    // Clamping cases: dcOffset 99999 stops at 12600, clickDecay -5 at 0, and pitchEcho 2 reads as
    // on (1). A move to the current value announces nothing.
    const CouplingCase cases[] = {
        {"oscillator 2 on halves the gain", {}, ControlId::osc2On, 1, {{ControlId::gain, 16000}, {ControlId::osc2On, 1}}},
        {"oscillator 2 off brings the full gain",
         with({{ControlId::osc2On, 1}, {ControlId::gain, 16000}}),
         ControlId::osc2On,
         0,
         {{ControlId::gain, 0}, {ControlId::osc2On, 0}}},
        {"oscillator 2 on with the gain in place", with({{ControlId::gain, 16000}}), ControlId::osc2On, 1, {{ControlId::osc2On, 1}}},
        {"oscillator 2 on again keeps the gain", with({{ControlId::osc2On, 1}, {ControlId::gain, 5000}}), ControlId::osc2On, 1, {}},
        {"the click brings the low-pass", {}, ControlId::startClick, 1, {{ControlId::lowPass, 1}, {ControlId::startClick, 1}}},
        {"the click with the low-pass on", with({{ControlId::lowPass, 1}}), ControlId::startClick, 1, {{ControlId::startClick, 1}}},
        {"the low-pass off takes the click",
         with({{ControlId::lowPass, 1}, {ControlId::startClick, 1}}),
         ControlId::lowPass,
         0,
         {{ControlId::lowPass, 0}, {ControlId::startClick, 0}}},
        {"the low-pass alone brings no click", {}, ControlId::lowPass, 1, {{ControlId::lowPass, 1}}},
        {"the click off keeps the low-pass",
         with({{ControlId::lowPass, 1}, {ControlId::startClick, 1}}),
         ControlId::startClick,
         0,
         {{ControlId::startClick, 0}}},
        {"X2 moves nothing else", {}, ControlId::doubleGain, 1, {{ControlId::doubleGain, 1}}},
        {"a slider beyond its range stops at the end", {}, ControlId::dcOffset, 99999, {{ControlId::dcOffset, 12600}}},
        {"a slider to where it is", {}, ControlId::gain, 1000, {}},
        {"an up-down below its range", {}, ControlId::clickDecay, -5, {{ControlId::clickDecay, 0}}},
        {"a switch given 2 is on", {}, ControlId::pitchEcho, 2, {{ControlId::pitchEcho, 1}}},
    };
    for (const CouplingCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh model. The recorder is created after setPositions, so only the
        // move itself is recorded.
        ControlModel model;
        model.setPositions(c.before);
        const AnnouncedChanges changes(model);

        model.setControl(c.moved, c.value);

        EXPECT_EQ(changes.changes, c.announced);
        // For example, in the first case an empty before plus {(gain, 16000), (osc2On, 1)} gives
        // defaults with those two changed. An empty announced list means the positions must stay
        // as they were.
        quor::ControlPositions expected = c.before;
        for (const auto &[id, position] : c.announced)
            expected[id] = position;
        EXPECT_EQ(model.positions(), expected);
    }
}

TEST(ControlModelTest, SettingAllPositionsAnnouncesEachChangeOnceWithTheWholeMoveInPlace)
{
    ControlModel model;
    const quor::ControlPositions target = with({{ControlId::startPitch, 1234}, {ControlId::reverse, 1}, {ControlId::clickAmount, 99}});
    std::vector<quor::ControlPositions> seen;
    // Every controlChanged handler sees the full target, so the model stores all positions before
    // it announces any of them.
    QObject::connect(&model, &ControlModel::controlChanged, [&] { seen.push_back(model.positions()); });
    // The whole move once more, after the last control's announcement.
    std::vector<std::pair<quor::ControlPositions, quor::ControlPositions>> moves; // before, now
    // positionsChanged carries the previous positions and fires once, after the last per-control
    // announcement, with the model already at the new ones.
    QObject::connect(&model, &ControlModel::positionsChanged,
                     [&](const quor::ControlPositions &before) { moves.emplace_back(before, model.positions()); });
    AnnouncedChanges changes(model);

    model.setPositions(target);

    EXPECT_EQ(changes.changes,
              (std::vector<Change>{{ControlId::startPitch, 1234}, {ControlId::reverse, 1}, {ControlId::clickAmount, 99}}));
    EXPECT_EQ(seen, std::vector<quor::ControlPositions>(3, target));
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].first, quor::ControlPositions{});
    EXPECT_EQ(moves[0].second, target);

    changes.changes.clear();
    // Setting the same target again changes nothing, so neither signal fires.
    model.setPositions(target);
    EXPECT_TRUE(changes.changes.empty()) << "nothing changed, nothing announced";
    EXPECT_EQ(moves.size(), 1u) << "nothing changed, no move announced";
}

// The undo history tells the user's moves apart by this frame: it opens
// before any position changes and closes after the last announcement.
TEST(ControlModelTest, AUserMoveIsFramedAndSettingAllPositionsIsNot)
{
    ControlModel model;
    std::vector<std::string> events;
    // This handler reads gain when the frame opens. "gain 1000" in the expected list proves the
    // coupling has not yet run.
    QObject::connect(&model, &ControlModel::moveStarting, [&](ControlId id) {
        events.push_back("starting " + std::string(quor::controlSpec(id).name) + " gain " + std::to_string(model.positions().gain));
    });
    QObject::connect(&model, &ControlModel::controlChanged,
                     [&](ControlId id, int) { events.push_back(std::string(quor::controlSpec(id).name)); });
    QObject::connect(&model, &ControlModel::moveDone,
                     [&](ControlId id) { events.push_back("done " + std::string(quor::controlSpec(id).name)); });

    model.setControl(ControlId::osc2On, 1);
    model.setControl(ControlId::osc2On, 1); // no change: no frame
    // Phase is announced, so its start lies inside its range and above 0, and the clamped move is
    // a real change with its own frame.
    model.setControl(ControlId::phase, -40); // clamped to 0
    // The other controls return to their defaults: gain goes from 16000 to 1000, phase returns
    // from 0 and osc2On goes to 0. These are announced in that order, before reverse, with no
    // moveStarting or moveDone.
    model.setPositions(with({{ControlId::reverse, 1}}));

    EXPECT_EQ(events, (std::vector<std::string>{"starting osc2On gain 1000", "gain", "osc2On", "done osc2On",
                                                "starting phase gain 16000", "phase", "done phase", "gain",
                                                "phase", "osc2On", "reverse"}));
}

TEST(ControlModelTest, SettingAllPositionsClampsThemAndAppliesNoCoupling)
{
    ControlModel model;
    // gain -7 clamps to 0 and osc2On 5 clamps to 1. startClick on leaves the low-pass at its
    // default, whereas setControl would have turned it on.
    model.setPositions(with({{ControlId::gain, -7}, {ControlId::osc2On, 5}, {ControlId::startClick, 1}}));
    EXPECT_EQ(model.positions(), with({{ControlId::gain, 0}, {ControlId::osc2On, 1}, {ControlId::startClick, 1}}));
}

// A load is the headless loader on a copy, then one update of the model.
TEST(ControlModelTest, ALoadedPresetAnnouncesOnlyWhatItChanged)
{
    ControlModel model;
    // The setControl call applies the coupling, so stored starts from gain 16000 and osc2On on.
    model.setControl(ControlId::osc2On, 1); // gain now 16000
    quor::ControlPositions stored = model.positions();
    stored.gain = 7777;
    stored.endFall = 12;
    stored.lowPass = 1;
    quor::ControlPositions loaded = model.positions();
    // The stored positions go through a preset record and are applied over a copy of the current
    // ones. The model only sees the result in one setPositions call.
    quor::applyPreset(quor::presetRecordOf(stored), loaded);
    const AnnouncedChanges changes(model);

    model.setPositions(loaded);

    // lowPass arrives without startClick following it, and osc2On stays on. The last check also
    // shows that the record round trip kept every field.
    EXPECT_EQ(changes.changes,
              (std::vector<Change>{{ControlId::gain, 7777}, {ControlId::endFall, 12}, {ControlId::lowPass, 1}}));
    EXPECT_EQ(model.positions(), stored);
}

} // namespace
