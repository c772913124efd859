/*
 * Connects each control's widget to the ControlModel in both directions. bindControls walks
 * quor::kControls, picks a binder by the row's kind and finds the widget under root through
 * controlWidget. Each binder sends the widget's user signal to ControlModel::setControl, and
 * follow subscribes the widget to controlChanged for its own id only.
 */
#include "control_bindings.h"

#include "control_model.h"
#include "control_widget.h"
#include "up_down.h"

#include <QCheckBox>
#include <QSignalBlocker>
#include <QSlider>

namespace {

// The model's changes of this one control, shown without a signal.
template <typename Widget, typename Show>
void follow(ControlModel &model, quor::ControlId id, Widget &widget, Show show)
{
    QObject::connect(&model, &ControlModel::controlChanged, &widget, [id, &widget, show](quor::ControlId changed, int position) {
        // Every binding hears every control's change, so this id test keeps only the widget's own
        // control.
        if (changed != id)
            return;
        // With the widget's signals blocked, showing the position cannot go back through
        // valueChanged, toggled or clicked into setControl.
        const QSignalBlocker quiet(&widget);
        show(widget, position);
    });
}

void bindSlider(QSlider &slider, ControlModel &model, quor::ControlId id)
{
    QObject::connect(&slider, &QSlider::valueChanged, &model, [&model, id](int value) { model.setControl(id, value); });
    follow(model, id, slider, [](QSlider &widget, int position) { widget.setValue(position); });
}

// toggled, not clicked: a box checked from code moves the control too.
void bindSwitch(QCheckBox &box, ControlModel &model, quor::ControlId id)
{
    // A switch maps to positions 0 and 1, and any nonzero position shows as checked.
    QObject::connect(&box, &QCheckBox::toggled, &model, [&model, id](bool on) { model.setControl(id, on ? 1 : 0); });
    follow(model, id, box, [](QCheckBox &widget, int position) { widget.setChecked(position != 0); });
}

// Only an arrow that moved the position counts; setting it raises nothing.
void bindUpDown(UpDown &upDown, ControlModel &model, quor::ControlId id)
{
    // The position is read back from the UpDown after the click, since the signal carries none.
    QObject::connect(&upDown, &UpDown::clicked, &model, [&model, &upDown, id] { model.setControl(id, upDown.position()); });
    follow(model, id, upDown, [](UpDown &widget, int position) { widget.setPosition(position); });
}

} // namespace

void bindControls(QWidget &root, ControlModel &model)
{
    for (const quor::ControlSpec &control : quor::kControls) {
        switch (control.kind) {
        case quor::ControlKind::slider:
            bindSlider(controlWidget<QSlider>(root, control), model, control.id);
            break;
        case quor::ControlKind::toggle:
            bindSwitch(controlWidget<QCheckBox>(root, control), model, control.id);
            break;
        case quor::ControlKind::upDown:
            bindUpDown(controlWidget<UpDown>(root, control), model, control.id);
            break;
        }
    }
}
