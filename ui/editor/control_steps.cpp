/*
 * Groups the model's moves into undo steps and settles each through UndoHistory::settle. The
 * constructor records each slider by control, watches its release and focus loss, and follows the
 * model's moveStarting and moveDone. onMoveDone marks the control pending and arms the single-shot
 * quiet_ timer unless a drag holds the thumb, and a control without a slider settles at once. A
 * move of another control, a release or focus-out of the pending slider, or the timer's timeout
 * ends the run through settlePending.
 */
#include "control_steps.h"

#include "control_model.h"
#include "control_widget.h"
#include "undo_history.h"

#include <QEvent>
#include <QSlider>

namespace {

std::size_t indexOf(quor::ControlId id) { return static_cast<std::size_t>(id); }

} // namespace

ControlSteps::ControlSteps(QWidget &root, ControlModel &model, UndoHistory &history, QObject *parent)
    : QObject(parent), history_(history)
{
    for (const quor::ControlSpec &control : quor::kControls) {
        if (control.kind != quor::ControlKind::slider)
            continue;
        auto &slider = controlWidget<QSlider>(root, control);
        sliders_[indexOf(control.id)] = &slider;
        connect(&slider, &QSlider::sliderReleased, this, [this, id = control.id] { onSliderEnded(id); });
        slider.installEventFilter(this);
    }
    connect(&model, &ControlModel::moveStarting, this, &ControlSteps::onMoveStarting);
    connect(&model, &ControlModel::moveDone, this, &ControlSteps::onMoveDone);
    quiet_.setSingleShot(true);
    quiet_.setInterval(kQuietMs);
    connect(&quiet_, &QTimer::timeout, this, &ControlSteps::settlePending);
}

QString ControlSteps::pendingLabel() const
{
    if (!pending_)
        return {};
    const std::string_view label = quor::controlSpec(*pending_).label;
    return QString::fromLatin1(label.data(), static_cast<qsizetype>(label.size()));
}

void ControlSteps::settlePending()
{
    if (!pending_)
        return;
    quiet_.stop();
    // The label is taken before pending_ is cleared, because pendingLabel returns an empty string
    // without it.
    const QString label = pendingLabel();
    pending_.reset();
    history_.settle(label);
    emit pendingChanged();
}

// Another control ends the run before it moves anything, so the two never
// share a step.
void ControlSteps::onMoveStarting(quor::ControlId id)
{
    if (pending_ && *pending_ != id)
        settlePending();
}

void ControlSteps::onMoveDone(quor::ControlId id)
{
    // Only the first move of a run emits pendingChanged; later moves of the same control only
    // restart or stop the quiet timer.
    const bool started = !pending_;
    pending_ = id;
    QSlider *slider = sliders_[indexOf(id)];
    if (!slider) {
        settlePending();
        return;
    }
    // A drag ends at its release however long the thumb rests.
    if (slider->isSliderDown())
        quiet_.stop();
    else
        quiet_.start();
    if (started)
        emit pendingChanged();
}

void ControlSteps::onSliderEnded(quor::ControlId id)
{
    if (pending_ == id)
        settlePending();
}

bool ControlSteps::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut)
        for (const quor::ControlSpec &control : quor::kControls)
            if (sliders_[indexOf(control.id)] == watched)
                onSliderEnded(control.id);
    return QObject::eventFilter(watched, event);
}
