/*
 * Drives the editor window's controls, either from code or through simulated keys and mouse
 * clicks, and checks what the handlers leave behind: engine parameters, read-only number fields,
 * the envelope graph and the recorded positions. The check that comes back most often is that the
 * parameters equal quor::voiceParametersFor of window->currentPositions(), so a handler must
 * update both the positions and the engine. Some tests replace the fixture's window, either to
 * start over or to build it under another locale.
 */
#include "announced_changes.h"
#include "editor_fixture.h"

#include "up_down.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <vector>

namespace {

using EditorHandlersTest = EditorTest;

// One table row holds the slider and the position to set, the field showing that value with its
// expected text, and whether the graph must differ from the start graph.
struct SliderMove {
    const char *slider;
    int position;
    const char *field; // nullptr: the slider has no number field
    const char *text;
    bool redrawsGraph;
};

TEST_F(EditorHandlersTest, SliderMovesUpdateTheirParameterAndDisplay)
{
    // Edit5 shows the position negated: -12600 reads "12600", and 99999, clamped to 12600, reads
    // "-12600". Edit1 shows 360 minus the position, so 100 reads "260".
    const SliderMove moves[] = {
        {"TrackBar1", -12600, "Edit5", "12600", false},
        {"TrackBar1", 99999, "Edit5", "-12600", false}, // clamped to the top of the range
        {"TrackBar2", 0, "Edit4", "100", false},
        {"TrackBar9", 100, "Edit1", "260", false},
        {"TrackBar10", 500, "Edit2", "10.4999995231628", false},
        {"TrackBar11", 110, "Edit3", "0.999999977648258", false},
        {"TrackBar3", 0, nullptr, nullptr, true},
        {"TrackBar4", 100, nullptr, nullptr, true},
        {"TrackBar5", 0, nullptr, nullptr, true},
        {"TrackBar6", 0, nullptr, nullptr, true},
        {"TrackBar7", 4000, nullptr, nullptr, true},
        {"TrackBar8", 1200, nullptr, nullptr, true},
    };
    // Taken once from the fixture's window and compared with every row's fresh window, each of
    // which starts with this same graph. A new window per row keeps earlier moves out of later
    // rows.
    const QImage initialGraph = envelopeGraph();
    for (const SliderMove &move : moves) {
        SCOPED_TRACE(move.slider);
        window = std::make_unique<EditorWindow>();
        child<QSlider>(move.slider)->setValue(move.position);

        expectParametersMatch(parameters(), quor::voiceParametersFor(window->currentPositions()));
        if (move.field) {
            EXPECT_EQ(child<QLineEdit>(move.field)->text(), move.text);
        }
        // The graph shows freqtab1 of the tables the new parameters give.
        const QImage graph = envelopeGraph();
        EXPECT_EQ(graph, envelopeGraphFromTables(parameters()));
        // The first six sliders must leave the graph as it was, and the last six must change it.
        EXPECT_EQ(graph != initialGraph, move.redrawsGraph);
    }
}

TEST_F(EditorHandlersTest, KeysMoveAVerticalThumbTheWayTheyPoint)
{
    auto *slider = child<QSlider>("TrackBar3");
    // Vertical sliders have their minimum at the top, so Up moves the thumb up and lowers the
    // value to 499.
    QTest::keyClick(slider, Qt::Key_Up);
    EXPECT_EQ(slider->value(), 499);
    EXPECT_EQ(parameters().startfreq, quor::startFreqFor(499));
}

TEST_F(EditorHandlersTest, RealNumbersUseTheLocalesDecimalSeparator)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    window = std::make_unique<EditorWindow>();
    // Restored at once so that later tests format in the C locale. The fields keep the comma
    // because their text was formatted while the window was being built.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(child<QLineEdit>("Edit2")->text(), "2,09999993443489");
    EXPECT_EQ(child<QLineEdit>("Edit3")->text(), "55,0000011920929");
}

TEST_F(EditorHandlersTest, Oscillator2MovesTheGainToMakeRoom)
{
    auto *oscillator2 = child<QCheckBox>("CheckBox5");
    auto *gain = child<QSlider>("TrackBar2");
    // Position 16000 gives gainamp 16000, shown as "50". After unchecking, position 0 gives 32000,
    // shown as "100".
    oscillator2->setChecked(true);
    EXPECT_EQ(gain->value(), 16000);
    EXPECT_EQ(parameters().gainamp, 16000);
    EXPECT_EQ(child<QLineEdit>("Edit4")->text(), "50");
    oscillator2->setChecked(false);
    EXPECT_EQ(gain->value(), 0);
    EXPECT_EQ(parameters().gainamp, 32000);
    EXPECT_EQ(child<QLineEdit>("Edit4")->text(), "100");
}

// The gain already where the coupling puts it: no slider moves, and the gain
// shown is still the one the positions give.
TEST_F(EditorHandlersTest, Oscillator2WithTheGainInPlaceMovesNoSlider)
{
    // Set before any spy exists, so the spies count only what the check box click moves.
    child<QSlider>("TrackBar2")->setValue(16000);
    std::vector<std::unique_ptr<QSignalSpy>> sliderSpies;
    for (QSlider *slider : window->findChildren<QSlider *>())
        sliderSpies.push_back(std::make_unique<QSignalSpy>(slider, &QSlider::valueChanged));
    // Collects the changes the controls announce from here on; only osc2On set to 1 may appear.
    const AnnouncedChanges changes(window->controls());

    QTest::mouseClick(child<QCheckBox>("CheckBox5"), Qt::LeftButton);

    EXPECT_TRUE(child<QCheckBox>("CheckBox5")->isChecked());
    for (const auto &spy : sliderSpies)
        EXPECT_EQ(spy->count(), 0);
    EXPECT_EQ(changes.changes, (std::vector<Change>{{quor::ControlId::osc2On, 1}}));
    EXPECT_EQ(parameters().gainamp, 16000);
    EXPECT_EQ(child<QLineEdit>("Edit4")->text(), "50");
}

TEST_F(EditorHandlersTest, X2DoublesTheGain)
{
    child<QSlider>("TrackBar2")->setValue(0);
    // Gain position 0 gives 32000, and X2 doubles it to 64000, shown as "200".
    child<QCheckBox>("CheckBox9")->setChecked(true);
    EXPECT_EQ(parameters().gainamp, 64000);
    EXPECT_EQ(child<QLineEdit>("Edit4")->text(), "200");
}

TEST_F(EditorHandlersTest, TheStartClickComesOnlyWithTheLowPass)
{
    auto *lowPass = child<QCheckBox>("CheckBox2");
    auto *click = child<QCheckBox>("CheckBox6");

    QTest::mouseClick(click, Qt::LeftButton);
    EXPECT_TRUE(click->isChecked());
    EXPECT_TRUE(lowPass->isChecked());

    QTest::mouseClick(lowPass, Qt::LeftButton);
    EXPECT_FALSE(lowPass->isChecked());
    EXPECT_FALSE(click->isChecked());

    // The low-pass alone does not bring the click, and dropping the click
    // keeps the low-pass.
    lowPass->setChecked(true);
    EXPECT_FALSE(click->isChecked());
    click->setChecked(true);
    click->setChecked(false);
    EXPECT_TRUE(lowPass->isChecked());
}

TEST_F(EditorHandlersTest, ResetDcOffsetCentresTheSlider)
{
    child<QSlider>("TrackBar1")->setValue(5000);
    // Asserted so that the "0" after the press proves a change rather than being the start text.
    ASSERT_EQ(child<QLineEdit>("Edit5")->text(), "-5000");
    QTest::mouseClick(child<QPushButton>("Button2"), Qt::LeftButton);
    EXPECT_EQ(child<QSlider>("TrackBar1")->value(), 0);
    EXPECT_EQ(parameters().dcoffset, 0);
    EXPECT_EQ(child<QLineEdit>("Edit5")->text(), "0");
}

TEST_F(EditorHandlersTest, SpinButtonNudgesThePhaseWithinItsRange)
{
    auto *spin = child<QWidget>("CSpinButton1");
    auto *phase = child<QSlider>("TrackBar9");
    // Points 2 pixels from the top and 3 from the bottom fall in the spin button's upper and lower
    // halves.
    const QPoint upper(spin->width() / 2, 2);
    const QPoint lower(spin->width() / 2, spin->height() - 3);

    // The start reading "80" means position 280; the upper half lowers it to 279, which reads
    // "81".
    QTest::mouseClick(spin, Qt::LeftButton, {}, upper);
    EXPECT_EQ(phase->value(), 279);
    EXPECT_EQ(child<QLineEdit>("Edit1")->text(), "81");

    phase->setValue(0);
    QTest::mouseClick(spin, Qt::LeftButton, {}, upper);
    EXPECT_EQ(phase->value(), 0);
    EXPECT_EQ(child<QLineEdit>("Edit1")->text(), "360");

    QTest::mouseClick(spin, Qt::LeftButton, {}, lower);
    EXPECT_EQ(phase->value(), 1);
    // phaseoffset takes the position itself, while Edit1 shows 360 minus it.
    EXPECT_EQ(parameters().phaseoffset, 1.0f);
    EXPECT_EQ(child<QLineEdit>("Edit1")->text(), "359");
}

TEST_F(EditorHandlersTest, UpDownRaisesItsHandlerOnlyOnARealChange)
{
    auto *decay = child<UpDown>("UpDown2");
    auto *field = child<QLineEdit>("Edit7");
    QSignalSpy clicks(decay, &UpDown::clicked);
    const QPoint upper(decay->width() / 2, 2);
    const QPoint lower(decay->width() / 2, decay->height() - 3);

    // Set from code: nothing runs, the display keeps the old value.
    decay->setPosition(50);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(field->text(), "20");

    // Position 50 does not move on the upper half, and with no change no click is raised.
    QTest::mouseClick(decay, Qt::LeftButton, {}, upper);
    EXPECT_EQ(decay->position(), 50);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(field->text(), "20");

    // 49 is a real change, so exactly one click is raised, and position 49 gives a clickdecay of
    // 98.
    QTest::mouseClick(decay, Qt::LeftButton, {}, lower);
    EXPECT_EQ(decay->position(), 49);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(parameters().clickdecay, 98);
    EXPECT_EQ(field->text(), "98");

    auto *amount = child<UpDown>("UpDown1");
    // One step up leaves clickAmount at 21, as PositionsFollowEveryKindOfControl shows, and
    // position 21 gives 3150.
    QTest::mouseClick(amount, Qt::LeftButton, {}, QPoint(amount->width() / 2, 2));
    EXPECT_EQ(parameters().clickamount, 3150);
    EXPECT_EQ(child<QLineEdit>("Edit6")->text(), "3150");
}

TEST_F(EditorHandlersTest, PositionsFollowEveryKindOfControl)
{
    child<QSlider>("TrackBar7")->setValue(1234);
    auto *amount = child<UpDown>("UpDown1");
    QTest::mouseClick(amount, Qt::LeftButton, {}, QPoint(amount->width() / 2, 2));
    for (const char *name : {"CheckBox1", "CheckBox3", "CheckBox9"})
        child<QCheckBox>(name)->setChecked(true);

    // Starts from the default positions, so every field not set here must still hold its start
    // value.
    quor::ControlPositions expected;
    expected.middleSegmentEnd = 1234;
    expected.clickAmount = 21;
    expected.pitchEcho = expected.reverse = expected.doubleGain = true;
    EXPECT_EQ(window->currentPositions(), expected);
}

} // namespace
