/*
 * Checks the editor window as it stands just after start-up: its titles and fixed size, the class,
 * parent, geometry and visibility of each named control, slider orientations and ranges, captions
 * and field texts, and the parameters and envelope graph of the start positions. Ranges and start
 * positions come from the quor::kControls table. The Tune widgets and the menu-bar readout must
 * overlap nothing else and must not make the menu bar taller.
 */
#include "editor_fixture.h"

#include "up_down.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QTest>

namespace {

using EditorLayoutTest = EditorTest;

TEST_F(EditorLayoutTest, WindowHasItsTitlesAndAFixedClientArea)
{
    EXPECT_EQ(window->objectName(), "TForm1");
    EXPECT_EQ(window->windowTitle(), "QUOR ZODADODA V2.0");
    EXPECT_EQ(QGuiApplication::applicationName(), "QUOR Zazerozu V2.0");
    // A minimum size equal to the maximum keeps the window from being resized, and its height is
    // the 449-pixel client area plus the menu bar.
    EXPECT_EQ(window->centralWidget()->size(), QSize(689, 449));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(window->size().height(), 449 + window->menuBar()->height());
}

// Geometry is in the parent's coordinates. The class is matched exactly against the meta-object's
// name, so a subclass with its own meta-object, such as UpDown or LevelMeterBar, must appear under
// that name.
struct Placement {
    const char *name;
    const char *kind;   // class name
    const char *parent; // nullptr: the window's client area
    QRect geometry;
};

TEST_F(EditorLayoutTest, EveryControlSitsInItsParentAtItsPlace)
{
    // Some controls lie inside a box's rectangle but belong to the client area. TrackBar1, for
    // example, sits at 16,168 within GroupBox1's 177 by 137 rectangle at 0,136, so its geometry is
    // in client coordinates. ControlsOverABoxAnswerTheMouse checks that such controls stay on top.
    const Placement placements[] = {
        {"Panel1", "QLabel", nullptr, {0, 0, 689, 17}},
        {"Panel2", "QLabel", nullptr, {0, 120, 689, 17}},
        {"Button1", "QPushButton", nullptr, {200, 159, 97, 20}},
        {"TrackBar1", "QSlider", nullptr, {16, 168, 17, 65}},
        {"TrackBar2", "QSlider", nullptr, {120, 168, 17, 73}},
        {"Edit5", "QLineEdit", nullptr, {8, 240, 49, 19}},
        {"GroupBox1", "QGroupBox", nullptr, {0, 136, 177, 137}},
        {"Edit4", "QLineEdit", "GroupBox1", {120, 112, 25, 19}},
        {"Button2", "QPushButton", "GroupBox1", {40, 72, 73, 25}},
        {"CheckBox9", "QCheckBox", "GroupBox1", {136, 64, 33, 17}},
        {"GroupBox2", "QGroupBox", nullptr, {184, 136, 129, 73}},
        {"CheckBox7", "QCheckBox", "GroupBox2", {32, 48, 81, 17}},
        {"GroupBox3", "QGroupBox", nullptr, {184, 216, 129, 233}},
        {"CheckBox1", "QCheckBox", "GroupBox3", {24, 24, 81, 17}},
        {"CheckBox2", "QCheckBox", "GroupBox3", {24, 48, 97, 17}},
        {"CheckBox3", "QCheckBox", "GroupBox3", {24, 72, 81, 17}},
        {"GroupBox6", "QGroupBox", "GroupBox3", {8, 96, 113, 97}},
        {"CheckBox6", "QCheckBox", "GroupBox3", {32, 109, 81, 17}},
        {"UpDown1", "UpDown", "GroupBox3", {16, 136, 13, 19}},
        {"Edit6", "QLineEdit", "GroupBox3", {32, 136, 41, 17}},
        {"UpDown2", "UpDown", "GroupBox6", {8, 72, 13, 17}},
        {"Edit7", "QLineEdit", "GroupBox6", {24, 72, 41, 17}},
        {"ProgressBar1", "LevelMeterBar", nullptr, {318, 144, 13, 297}},
        {"GroupBox5", "QGroupBox", nullptr, {0, 280, 177, 169}},
        {"CheckBox4", "QCheckBox", "GroupBox5", {8, 24, 65, 17}},
        {"CheckBox5", "QCheckBox", "GroupBox5", {96, 24, 78, 17}},
        {"TrackBar9", "QSlider", "GroupBox5", {32, 64, 14, 78}},
        {"CSpinButton1", "SpinButton", "GroupBox5", {16, 71, 15, 65}},
        {"TrackBar10", "QSlider", "GroupBox5", {96, 64, 17, 81}},
        {"TrackBar11", "QSlider", "GroupBox5", {136, 80, 17, 65}},
        {"Edit1", "QLineEdit", "GroupBox5", {24, 144, 33, 19}},
        {"Edit2", "QLineEdit", "GroupBox5", {91, 144, 25, 19}},
        {"Edit3", "QLineEdit", "GroupBox5", {128, 144, 33, 19}},
        {"Panel4", "QLabel", "GroupBox5", {72, 16, 3, 153}},
        {"GroupBox4", "QGroupBox", nullptr, {352, 280, 321, 169}},
        {"TrackBar8", "QSlider", nullptr, {360, 320, 89, 17}},
        {"TrackBar7", "QSlider", nullptr, {464, 320, 89, 17}},
        {"TrackBar6", "QSlider", nullptr, {568, 320, 89, 17}},
        {"TrackBar3", "QSlider", nullptr, {400, 360, 25, 81}},
        {"TrackBar4", "QSlider", nullptr, {504, 360, 25, 81}},
        {"TrackBar5", "QSlider", nullptr, {608, 360, 25, 81}},
        {"Panel3", "QLabel", nullptr, {344, 136, 335, 9}},
        {"Panel6", "QLabel", nullptr, {336, 144, 9, 297}},
        {"Panel7", "QLabel", nullptr, {680, 144, 9, 297}},
        {"TuneSlider", "QSlider", nullptr, {662, 148, 17, 112}},
        {"TuneEdit", "QLineEdit", nullptr, {626, 263, 53, 16}},
    };
    for (const Placement &expected : placements) {
        SCOPED_TRACE(expected.name);
        const auto *widget = child<QWidget>(expected.name);
        EXPECT_STREQ(widget->metaObject()->className(), expected.kind);
        // A null parent in the table stands for the client area and is compared as a pointer with
        // the widget's actual parent.
        const QWidget *parent = expected.parent ? child<QWidget>(expected.parent) : window->centralWidget();
        EXPECT_EQ(widget->parentWidget(), parent);
        EXPECT_EQ(widget->geometry(), expected.geometry);
        // isVisible also requires every ancestor up to the window to be shown.
        EXPECT_TRUE(widget->isVisible());
    }
}

// Tune came later: its slider, its cents and their caption lie in space no
// other widget of the window had, and the readout in the menu bar's corner
// leaves the bar as high as before.
TEST_F(EditorLayoutTest, TuneAndTheReadoutCoverNothingOfTheWindow)
{
    QWidget *client = window->centralWidget();
    // The Tune widgets and the others have different parents, so every rectangle is mapped into
    // client coordinates before testing for overlap.
    const auto inClient = [client](const QWidget *widget) { return QRect(widget->mapTo(client, QPoint()), widget->size()); };
    QList<QWidget *> added{child<QWidget>("TuneSlider"), child<QWidget>("TuneEdit")};
    // The Tune caption is found by its text among the client area's direct children. Exactly one
    // must match, which makes three widgets in all.
    for (auto *label : client->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (label->text() == "Tune")
            added << label;
    ASSERT_EQ(added.size(), 3);
    // Every other visible descendant of the client area, including group boxes and panel labels,
    // must stay clear of all three. Hidden widgets are skipped because they cover nothing.
    for (const QWidget *widget : client->findChildren<QWidget *>()) {
        if (added.contains(widget) || !widget->isVisible())
            continue;
        for (const QWidget *tune : added) {
            SCOPED_TRACE((widget->objectName() + " / " + tune->objectName()).toStdString());
            EXPECT_FALSE(inClient(widget).intersects(inClient(tune)));
        }
    }

    auto *readout = child<QLabel>("SettledPitchReadout");
    EXPECT_EQ(window->menuBar()->cornerWidget(Qt::TopRightCorner), readout);
    EXPECT_TRUE(readout->isVisible());
    // The readout must start to the right of the last menu title in the bar.
    const QRect help = window->menuBar()->actionGeometry(window->menuBar()->actions().back());
    EXPECT_GT(readout->geometry().left(), help.right());
    // A plain main window with three menus gives the height of a menu bar without a corner widget.
    // The editor's bar must match it, so the readout must not make the bar taller.
    QMainWindow plain;
    for (const char *menu : {"File", "Edit", "Help"})
        plain.menuBar()->addMenu(QString::fromLatin1(menu));
    plain.show();
    EXPECT_EQ(window->menuBar()->height(), plain.menuBar()->height());
}

// A control placed over a box must not be hidden or shadowed by it.
TEST_F(EditorLayoutTest, ControlsOverABoxAnswerTheMouse)
{
    // Each of these controls lies within a group box's area. childAt returns the topmost child at
    // a point, so the box must not be stacked above the control at its centre.
    for (const char *name : {"TrackBar1", "TrackBar2", "Edit5", "TrackBar3", "TrackBar6", "CheckBox6", "UpDown1"}) {
        SCOPED_TRACE(name);
        auto *control = child<QWidget>(name);
        // Mapped into client coordinates because childAt is asked on the client area, while
        // UpDown1 and CheckBox6 belong to GroupBox3.
        const QPoint centre = control->mapTo(window->centralWidget(), control->rect().center());
        EXPECT_EQ(window->centralWidget()->childAt(centre), control);
    }
}

// Every control's widget has the range and start position of its row.
TEST_F(EditorLayoutTest, ControlsHaveTheRangesAndStartPositionsOfTheirRows)
{
    // Each row of quor::kControls names its widget by objectName and gives its kind, range and
    // start, so the widgets must agree with the table row by row.
    for (const quor::ControlSpec &control : quor::kControls) {
        SCOPED_TRACE(control.name);
        const std::string name(control.objectName);
        switch (control.kind) {
        case quor::ControlKind::slider: {
            const auto *slider = child<QSlider>(name.c_str());
            EXPECT_EQ(slider->minimum(), control.range.min);
            EXPECT_EQ(slider->maximum(), control.range.max);
            EXPECT_EQ(slider->value(), control.start);
            EXPECT_EQ(slider->tickPosition(), QSlider::NoTicks);
            break;
        }
        case quor::ControlKind::upDown: {
            const auto *upDown = child<UpDown>(name.c_str());
            EXPECT_EQ(upDown->range().min, control.range.min);
            EXPECT_EQ(upDown->range().max, control.range.max);
            EXPECT_EQ(upDown->position(), control.start);
            break;
        }
        case quor::ControlKind::toggle:
            // A toggle's start of 1 means checked; any other start means unchecked.
            EXPECT_EQ(child<QCheckBox>(name.c_str())->isChecked(), control.start == 1);
            break;
        }
    }
}

TEST_F(EditorLayoutTest, SlidersLieTheirWayWithTheMinimumAtTheTop)
{
    const std::pair<const char *, Qt::Orientation> sliders[] = {
        {"TrackBar1", Qt::Vertical},   {"TrackBar2", Qt::Vertical},   {"TrackBar3", Qt::Vertical},
        {"TrackBar4", Qt::Vertical},   {"TrackBar5", Qt::Vertical},   {"TrackBar6", Qt::Horizontal},
        {"TrackBar7", Qt::Horizontal}, {"TrackBar8", Qt::Horizontal}, {"TrackBar9", Qt::Vertical},
        {"TrackBar10", Qt::Vertical},  {"TrackBar11", Qt::Vertical},
    };
    for (const auto &[name, orientation] : sliders) {
        SCOPED_TRACE(name);
        const auto *slider = child<QSlider>(name);
        EXPECT_EQ(slider->orientation(), orientation);
        // Vertical sliders invert both appearance and controls, which puts the minimum at the top
        // and makes Up lower the value. Horizontal sliders keep the default left-to-right
        // behaviour.
        EXPECT_EQ(slider->invertedAppearance(), orientation == Qt::Vertical);
        EXPECT_EQ(slider->invertedControls(), orientation == Qt::Vertical);
    }
}

// Tune reads as pitch does: up is higher, an arrow press a cent, a page a
// semitone.
TEST_F(EditorLayoutTest, TuneGoesUpWithItsThumb)
{
    auto *tune = child<QSlider>("TuneSlider");
    EXPECT_EQ(tune->orientation(), Qt::Vertical);
    tune->setFocus();
    // Unlike the other vertical sliders, Tune rises with Up: one arrow press gives 1, and PageUp
    // then adds 100 to reach 101.
    QTest::keyClick(tune, Qt::Key_Up);
    EXPECT_EQ(tune->value(), 1);
    QTest::keyClick(tune, Qt::Key_PageUp);
    EXPECT_EQ(tune->value(), 101);
    tune->setValue(tune->maximum());
    // QSlider paints a vertical slider upside down unless its appearance is inverted. Passing
    // !invertedAppearance therefore gives the thumb's offset from the top as drawn, and at the
    // maximum that offset must lie in the upper half.
    const int thumbAtMax = tune->style()->sliderPositionFromValue(tune->minimum(), tune->maximum(), tune->value(),
                                                                  tune->height(), !tune->invertedAppearance());
    EXPECT_LT(thumbAtMax, tune->height() / 2) << "the maximum is at the top";
}

TEST_F(EditorLayoutTest, MeterAndSpinButtonAreSetUp)
{
    const auto *meter = child<QProgressBar>("ProgressBar1");
    EXPECT_EQ(meter->orientation(), Qt::Vertical);
    EXPECT_EQ(meter->minimum(), 0);
    EXPECT_EQ(meter->maximum(), 32000);
    // The level meter runs from 0 to 32000. The spin button takes no keyboard focus, so clicking
    // it leaves the focus where it was.
    EXPECT_EQ(child<QWidget>("CSpinButton1")->focusPolicy(), Qt::NoFocus);
}

TEST_F(EditorLayoutTest, CaptionsAreSpelledAsTheProgramSpellsThem)
{
    const std::pair<const char *, const char *> buttons[] = {
        {"Button1", "Play"},
        {"Button2", "Reset DC Offset"},
    };
    for (const auto &[name, text] : buttons)
        EXPECT_EQ(child<QPushButton>(name)->text(), text) << name;

    const std::pair<const char *, const char *> boxes[] = {
        {"GroupBox1", "Paramters"}, {"GroupBox2", "Controls"},
        {"GroupBox3", "Effects"},   {"GroupBox4", "Oscillator1 Frequency Controls"},
        {"GroupBox5", "Oscillators"}, {"GroupBox6", "Start Effect"},
    };
    for (const auto &[name, title] : boxes)
        EXPECT_EQ(child<QGroupBox>(name)->title(), title) << name;

    const std::pair<const char *, const char *> checkBoxes[] = {
        {"CheckBox1", "PITCH ECHO"}, {"CheckBox2", "LOW PASS FILTER"}, {"CheckBox3", "REVEARSE"},
        {"CheckBox4", "Oscillator1"}, {"CheckBox5", "Oscillator2 On"}, {"CheckBox6", "Enabled"},
        {"CheckBox7", "AutoLoop"},    {"CheckBox9", "X2"},
    };
    for (const auto &[name, text] : checkBoxes) {
        const auto *box = child<QCheckBox>(name);
        EXPECT_EQ(box->text(), text) << name;
        // Only "Oscillator1" starts checked, and it cannot be changed.
        const bool oscillator1 = std::string_view(name) == "CheckBox4";
        EXPECT_EQ(box->isChecked(), oscillator1) << name;
        EXPECT_EQ(box->isEnabled(), !oscillator1) << name;
    }
}

TEST_F(EditorLayoutTest, StartsWithTheDisplaysOfTheInitialPositions)
{
    // The real-number fields show every digit the formatting gives, with a point in the C locale;
    // RealNumbersUseTheLocalesDecimalSeparator checks the comma under German.
    const std::pair<const char *, const char *> fields[] = {
        {"Edit1", "80"}, {"Edit2", "2.09999993443489"}, {"Edit3", "55.0000011920929"}, {"Edit4", "96"},
        {"Edit5", "0"},  {"Edit6", "3000"},             {"Edit7", "20"},
    };
    for (const auto &[name, text] : fields) {
        SCOPED_TRACE(name);
        const auto *field = child<QLineEdit>(name);
        EXPECT_EQ(field->text(), text);
        // Every number field is read-only and frameless, so it only displays values.
        EXPECT_TRUE(field->isReadOnly());
        EXPECT_FALSE(field->hasFrame());
    }
    EXPECT_EQ(child<QLabel>("Panel1")->text(), "Noname.bdf");
}

TEST_F(EditorLayoutTest, StartsWithEveryParameterAndTheGraphOfItsPitchCurve)
{
    // Default-constructed positions are the start positions. The window must report them, its
    // parameters must be what they give, and its graph must equal one drawn from their full pitch
    // tables.
    const quor::ControlPositions initial;
    EXPECT_EQ(window->currentPositions(), initial);
    expectParametersMatch(parameters(), quor::voiceParametersFor(initial));

    EXPECT_EQ(envelopeGraph(), envelopeGraphFromTables(quor::voiceParametersFor(initial)));
}

} // namespace
