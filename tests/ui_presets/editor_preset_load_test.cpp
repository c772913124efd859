// What loading a preset does to the editor's controls.
#include "editor_presets_fixture.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QSlider>

namespace {

using EditorPresetLoadTest = EditorPresetsTest;

// Object names the editor's sliders are looked up by through control<>.
const char *const kSliders[] = {"TrackBar1", "TrackBar2", "TrackBar3", "TrackBar4", "TrackBar5",  "TrackBar6",
                                "TrackBar7", "TrackBar8", "TrackBar9", "TrackBar10", "TrackBar11"};
const char *const kSwitches[] = {"CheckBox5", "CheckBox1", "CheckBox2", "CheckBox3", "CheckBox6", "CheckBox9"};

// The first argument of each emission the spy recorded, in order.
QList<int> valuesOf(const QSignalSpy &spy)
{
    QList<int> values;
    for (const QList<QVariant> &arguments : spy)
        values << arguments.at(0).toInt();
    return values;
}

// Turning "Oscillator2 On" moves the gain slider; the preset's own gain is
// put back after it, so it is the gain the preset was saved with.
TEST_F(EditorPresetLoadTest, StoredGainWinsOverTheOscillator2Coupling)
{
    struct Case {
        bool before, stored;
        QList<int> gainMoves;
    };
    // With oscillator 2 off and stored on, gain goes to 7777, the coupling drives it to 16000, and
    // the stored 7777 comes back. When the box stays on, the only move is 7777.
    const Case cases[] = {{false, true, {7777, 16000, 7777}}, {true, false, {7777, 0, 7777}}, {true, true, {7777}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "on before " << c.before << ", stored " << c.stored);
        // Starts each case from a freshly made window, so an earlier case's box state does not
        // carry over.
        restartWindow();
        if (c.before)
            control<QCheckBox>("CheckBox5")->click();
        quor::ControlPositions stored;
        stored.osc2On = c.stored;
        stored.gain = 7777;
        writeFile("gain.bdf", presetBytes(quor::presetRecordOf(stored)));

        QSignalSpy gainMoves(control<QSlider>("TrackBar2"), &QSlider::valueChanged);
        loadThroughDialog("gain.bdf");
        EXPECT_EQ(control<QCheckBox>("CheckBox5")->isChecked(), c.stored);
        EXPECT_EQ(control<QSlider>("TrackBar2")->value(), 7777);
        EXPECT_EQ(valuesOf(gainMoves), c.gainMoves);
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
    // Only a leading part of the full record is written, so the load sees a file shorter than a
    // preset.
    writeFile("short.bdf", std::span(full).first(40));
    loadThroughDialog("short.bdf");

    // Words 1 to 9 are the short file's; from TrackBar6 (word 10) on the first preset's stay.
    quor::ControlPositions expected = first;
    expected.dcOffset = second.dcOffset;
    expected.gain = second.gain;
    expected.phase = second.phase;
    expected.startPitch = second.startPitch;
    expected.middleFall = second.middleFall;
    EXPECT_EQ(window->currentPositions(), expected);
    expectParametersFollowTheControls();
    EXPECT_EQ(title(), "short.bdf");
    // One play for each of the two loads.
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
        // Six values that are neither 0 nor 1, written to the six switch words starting at index
        // 12.
        const std::int32_t others[] = {2, 2, -1, 65537, 2, 256};
        for (std::size_t i = 0; i < std::size(others); ++i)
            record.words[12 + i] = others[i];
        writeFile("odd.bdf", presetBytes(record));

        loadThroughDialog("odd.bdf");
        for (const char *name : kSwitches)
            EXPECT_EQ(control<QCheckBox>(name)->isChecked(), on) << name;
        // No slider moved either; the whole set of positions is unchanged.
        EXPECT_EQ(window->currentPositions(), before);
    }
}

TEST_F(EditorPresetLoadTest, PresetOfTheCurrentPositionsMovesNothing)
{
    control<QCheckBox>("CheckBox6")->click();
    writeFile("same.bdf", presetBytes(quor::presetRecordOf(window->currentPositions())));
    // Spies are held through unique_ptr because a QSignalSpy, being a QObject, cannot be copied or
    // moved into the vector.
    std::vector<std::pair<const char *, std::unique_ptr<QSignalSpy>>> spies;
    for (const char *name : kSliders)
        spies.emplace_back(name, std::make_unique<QSignalSpy>(control<QSlider>(name), &QSlider::valueChanged));
    for (const char *name : kSwitches)
        spies.emplace_back(name, std::make_unique<QSignalSpy>(control<QCheckBox>(name), &QCheckBox::toggled));

    loadThroughDialog("same.bdf");
    for (const auto &[name, spy] : spies)
        EXPECT_EQ(spy->count(), 0) << name;
    EXPECT_EQ(title(), "same.bdf");
    // The load still plays once even though no control moved.
    EXPECT_EQ(player->count("play"), 1);
}

} // namespace
