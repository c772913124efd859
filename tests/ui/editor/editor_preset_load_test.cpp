// What loading a preset does to the editor's controls.
#include "announced_changes.h"
#include "editor_presets_fixture.h"

#include <QCheckBox>
#include <QSlider>

namespace {

using EditorPresetLoadTest = EditorPresetsTest;

// Turning "Oscillator2 On" would move the gain; the preset's own gain wins,
// so it is the gain the preset was saved with. The slider moves once,
// straight to it.
TEST_F(EditorPresetLoadTest, StoredGainWinsOverTheOscillator2Coupling)
{
    // before is Oscillator2's state ahead of the load, and stored is its state in the preset.
    struct Case {
        bool before, stored;
    };
    // The case of off before and off in the preset is left out, because the box does not move
    // there.
    const Case cases[] = {{false, true}, {true, false}, {true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "on before " << c.before << ", stored " << c.stored);
        // Each case starts from a fresh window with default controls.
        restartWindow();
        if (c.before)
            control<QCheckBox>("CheckBox5")->click();
        quor::ControlPositions stored;
        stored.osc2On = c.stored;
        stored.gain = 7777;
        writeFile("gain.bdf", presetBytes(quor::presetRecordOf(stored)));

        // Records only the control changes made during the load.
        const AnnouncedChanges changes(window->controls());
        loadThroughDialog("gain.bdf");
        EXPECT_EQ(control<QCheckBox>("CheckBox5")->isChecked(), c.stored);
        EXPECT_EQ(control<QSlider>("TrackBar2")->value(), 7777);
        EXPECT_EQ(window->currentPositions().gain, 7777);
        // The gain is announced exactly once, with the stored value, and never with a value the
        // coupling would give on the way.
        EXPECT_EQ(changes.of(quor::ControlId::gain), std::vector{7777});
        expectParametersFollowTheControls();
    }
}

TEST_F(EditorPresetLoadTest, ShortFileReplacesOnlyTheWordsItHolds)
{
    quor::ControlPositions first;
    first.startPitch = 1000;
    first.middleFall = 80;
    first.endFall = 500;
    first.endSegmentEnd = 300;
    first.pitchEcho = true;
    first.clickAmount = 60;
    writeFile("first.bdf", presetBytes(quor::presetRecordOf(first)));
    loadThroughDialog("first.bdf");
    ASSERT_EQ(window->currentPositions(), first);

    quor::ControlPositions second;
    second.dcOffset = -3000;
    second.gain = 2500;
    second.startPitch = 2000;
    second.middleFall = 10;
    second.endFall = 100;
    second.endSegmentEnd = 900;
    second.phase = 5;
    second.clickAmount = 5;
    const Bytes full = presetBytes(quor::presetRecordOf(second));
    // 40 bytes are ten 4-byte words, 0 to 9.
    writeFile("short.bdf", std::span(full).first(40));
    loadThroughDialog("short.bdf");

    // Words 1 to 9 are the short file's; from TrackBar6 (word 10) on the first preset's stay.
    quor::ControlPositions expected = first;
    // dcOffset, gain, phase, startPitch and middleFall come from the short file. endFall,
    // endSegmentEnd and clickAmount lie past its end, so they keep the first preset's values.
    expected.dcOffset = second.dcOffset;
    expected.gain = second.gain;
    expected.phase = second.phase;
    expected.startPitch = second.startPitch;
    expected.middleFall = second.middleFall;
    EXPECT_EQ(window->currentPositions(), expected);
    expectParametersFollowTheControls();
    EXPECT_EQ(title(), "short.bdf");
    // One play per load, the first and the short one.
    EXPECT_EQ(player->count("play"), 2);
}

TEST_F(EditorPresetLoadTest, SwitchWordsOtherThanOneOrZeroLeaveTheirBoxes)
{
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "all boxes on" : "all boxes off");
        restartWindow();
        if (on)
            for (const char *name : {"CheckBox5", "CheckBox1", "CheckBox3", "CheckBox6", "CheckBox9"})
                control<QCheckBox>(name)->click(); // "Enabled" brings the low-pass
        const quor::ControlPositions before = window->currentPositions();
        quor::PresetRecord record = quor::presetRecordOf(before);
        // Written to words 12 to 17, with none of them 0 or 1. 65537 and 256 have low bytes 1 and
        // 0, so a loader that read only the low byte would flip the boxes.
        const std::int32_t others[] = {2, 2, -1, 65537, 2, 256};
        for (std::size_t i = 0; i < std::size(others); ++i)
            record.words[12 + i] = others[i];
        writeFile("odd.bdf", presetBytes(record));

        loadThroughDialog("odd.bdf");
        for (const quor::ControlSpec &spec : quor::kControls) {
            if (spec.kind == quor::ControlKind::toggle) {
                EXPECT_EQ(controlWidget<QCheckBox>(spec)->isChecked(), on) << spec.name;
            }
        }
        // Not even the non-toggle controls moved.
        EXPECT_EQ(window->currentPositions(), before);
    }
}

TEST_F(EditorPresetLoadTest, PresetOfTheCurrentPositionsMovesNothing)
{
    // A box is turned on so that the positions differ from the defaults.
    control<QCheckBox>("CheckBox6")->click();
    const quor::ControlPositions before = window->currentPositions();
    writeFile("same.bdf", presetBytes(quor::presetRecordOf(before)));
    const AnnouncedChanges changes(window->controls());

    loadThroughDialog("same.bdf");
    // No control announces a change, yet the load still sets the title and plays once.
    EXPECT_EQ(changes.changes, std::vector<Change>());
    EXPECT_EQ(window->currentPositions(), before);
    EXPECT_EQ(title(), "same.bdf");
    EXPECT_EQ(player->count("play"), 1);
}

} // namespace
