// The editor's widgets bound to the model, both ways, without echoes.
#include "announced_changes.h"
#include "control_bindings.h"
#include "control_couplings.h"
#include "editor_controls.h"
#include "up_down.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using quor::ControlId;

// Before each test, builds the editor's widgets under root, binds them to a fresh model and shows
// root. Each test therefore starts with every control at its start position.
class ControlBindingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        buildEditorControls(&root);
        bindControls(root, model);
        root.show();
    }

    QWidget *widget(const quor::ControlSpec &control) const
    {
        // A missing name records a failure that carries the object name, but it still returns null
        // to the caller.
        auto *found = root.findChild<QWidget *>(QString::fromStdString(std::string(control.objectName)));
        EXPECT_NE(found, nullptr) << control.objectName;
        return found;
    }

    // What the widget shows, as a position.
    int shown(const quor::ControlSpec &control) const
    {
        // The toggle kind leaves the switch and is read as a checkbox after it, so every kind
        // returns a position.
        switch (control.kind) {
        case quor::ControlKind::slider:
            return static_cast<QSlider *>(widget(control))->value();
        case quor::ControlKind::upDown:
            return static_cast<UpDown *>(widget(control))->position();
        case quor::ControlKind::toggle:
            break;
        }
        return static_cast<QCheckBox *>(widget(control))->isChecked() ? 1 : 0;
    }

    // A spy on the signal the binding listens to.
    std::unique_ptr<QSignalSpy> spyOn(const quor::ControlSpec &control) const
    {
        // For each kind, picks the widget's own user signal: valueChanged for sliders, clicked for
        // up-downs, toggled for boxes. Counting these emissions shows whether a model update
        // echoed back into the widget.
        switch (control.kind) {
        case quor::ControlKind::slider:
            return std::make_unique<QSignalSpy>(static_cast<QSlider *>(widget(control)), &QSlider::valueChanged);
        case quor::ControlKind::upDown:
            return std::make_unique<QSignalSpy>(static_cast<UpDown *>(widget(control)), &UpDown::clicked);
        case quor::ControlKind::toggle:
            break;
        }
        return std::make_unique<QSignalSpy>(static_cast<QCheckBox *>(widget(control)), &QCheckBox::toggled);
    }

    QWidget root;
    ControlModel model;
};

// Sliders and boxes moved from code, up-downs by their upper arrow (+1).
TEST_F(ControlBindingsTest, EachWidgetMovesItsControlOnce)
{
    for (const quor::ControlSpec &control : quor::kControls) {
        SCOPED_TRACE(control.name);
        // An up-down gets one click, so it goes to start + 1. Any other control goes to its
        // range's max, or to its min when it already starts at max, so the position always
        // changes. For example, a box with range 0..1 that starts at 0 goes to 1.
        const int target = control.kind == quor::ControlKind::upDown ? control.start + 1
                           : control.start == control.range.max  ? control.range.min
                                                                  : control.range.max;
        const auto emitted = spyOn(control);
        const AnnouncedChanges changes(model);
        QWidget *moved = widget(control);
        switch (control.kind) {
        case quor::ControlKind::slider:
            static_cast<QSlider *>(moved)->setValue(target);
            break;
        case quor::ControlKind::upDown:
            // Two pixels from the top, in the middle column, the click lands on the upper arrow.
            QTest::mouseClick(moved, Qt::LeftButton, {}, QPoint(moved->width() / 2, 2));
            break;
        case quor::ControlKind::toggle:
            static_cast<QCheckBox *>(moved)->setChecked(target == 1);
            break;
        }
        EXPECT_EQ(model.position(control.id), target);
        // Exactly one announcement, carrying the target, shows that one widget move became one
        // model change.
        EXPECT_EQ(changes.of(control.id), std::vector{target});
        EXPECT_EQ(emitted->count(), 1) << "the model's answer echoed back into the widget's signal";
        // This reset happens while the recorder and spy still live, but nothing is checked after
        // it in this iteration.
        model.setPositions({}); // back to the start for the next control
    }
}

TEST_F(ControlBindingsTest, ModelChangesMoveTheWidgetsSilently)
{
    // The spies are pushed in kControls order and read back by id, so the indexing relies on
    // kControls being ordered by id from 0.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const quor::ControlSpec &control : quor::kControls)
        spies.push_back(spyOn(control));
    quor::ControlPositions moved;
    for (const quor::ControlSpec &control : quor::kControls)
        moved[control.id] = control.start == control.range.max ? control.range.min : control.range.max;
    const AnnouncedChanges changes(model);

    model.setPositions(moved);

    // No more than kControlCount announcements means no coupling added extra moves.
    EXPECT_EQ(changes.changes.size(), quor::kControlCount) << "each control announced once, none twice";
    for (const quor::ControlSpec &control : quor::kControls) {
        SCOPED_TRACE(control.name);
        EXPECT_EQ(shown(control), moved[control.id]);
        // No emissions means the binding moved the widget with its signals kept quiet, so no user
        // move could feed back into the model.
        EXPECT_EQ(spies[static_cast<std::size_t>(control.id)]->count(), 0);
    }
}

// A box's coupling moves the other widgets without their own signals.
TEST_F(ControlBindingsTest, CouplingsReachTheOtherWidgets)
{
    // The asserts below show that TrackBar2 holds gain and CheckBox2 holds the low-pass. The two
    // clicks are on boxes whose couplings move them.
    auto *gain = root.findChild<QSlider *>(QStringLiteral("TrackBar2"));
    auto *lowPass = root.findChild<QCheckBox *>(QStringLiteral("CheckBox2"));
    QSignalSpy gainMoves(gain, &QSlider::valueChanged);
    QSignalSpy lowPassToggles(lowPass, &QCheckBox::toggled);

    QTest::mouseClick(root.findChild<QCheckBox *>(QStringLiteral("CheckBox5")), Qt::LeftButton);
    QTest::mouseClick(root.findChild<QCheckBox *>(QStringLiteral("CheckBox6")), Qt::LeftButton);

    EXPECT_EQ(gain->value(), quor::kGainWithOsc2);
    EXPECT_TRUE(lowPass->isChecked());
    // Zero counts show that the coupled widgets followed the model without emitting, so their
    // bindings saw no new user move.
    EXPECT_EQ(gainMoves.count(), 0);
    EXPECT_EQ(lowPassToggles.count(), 0);
    EXPECT_EQ(model.positions().gain, quor::kGainWithOsc2);
    EXPECT_EQ(model.positions().lowPass, 1);
}

} // namespace
