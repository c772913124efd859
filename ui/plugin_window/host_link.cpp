/*
 * Carries the editor window's half of the channel to its plugin. Two socket notifiers drive it:
 * the reading one calls receive, which applies host values to the control model, and the writing
 * one is enabled only while flush leaves messages pending. Moves in the control model come back
 * through sendMoves, which stays silent while a host value is being applied, so host values are
 * never echoed back. Slider releases close the gestures that sendMoves opened. An event filter on
 * the window reports its size on show and resize.
 */
#include "host_link.h"

#include "control_model.h"
#include "control_widget.h"
#include "editor_channel.h"
#include "editor_window.h"

#include <QEvent>
#include <QSlider>
#include <QSocketNotifier>
#include <QWindow>

namespace {

std::size_t indexOf(quor::ControlId id) { return static_cast<std::size_t>(id); }

} // namespace

HostLink::HostLink(quor::link::EditorChannel &channel, EditorWindow &window)
    : channel_(channel), window_(window),
      reading_(new QSocketNotifier(channel.socket(), QSocketNotifier::Read, this)),
      writing_(new QSocketNotifier(channel.socket(), QSocketNotifier::Write, this))
{
    connect(reading_, &QSocketNotifier::activated, this, &HostLink::receive);
    // Starts off because a writable socket would fire it again and again with nothing to send.
    // Flush turns it on only while messages wait.
    writing_->setEnabled(false);
    connect(writing_, &QSocketNotifier::activated, this, &HostLink::flush);

    for (const quor::ControlSpec &control : quor::kControls) {
        if (control.kind != quor::ControlKind::slider)
            continue;
        auto &slider = controlWidget<QSlider>(*window.centralWidget(), control);
        // Indexed by the control's integer id. Controls that are not sliders stay null, and both
        // applyHostValue and sendMoves check for that.
        sliders_[indexOf(control.id)] = &slider;
        connect(&slider, &QSlider::sliderReleased, this, [this, id = control.id] { endGesture(id); });
    }
    connect(&window.controls(), &ControlModel::positionsChanged, this, &HostLink::sendMoves);
    window.installEventFilter(this);
}

HostLink::~HostLink() { window_.removeEventFilter(this); }

void HostLink::receive()
{
    bool moved = false;
    for (const quor::link::Message &message : channel_.receive()) {
        if (message.kind == quor::link::MessageKind::value) {
            applyHostValue(message.first, message.second);
            moved = true;
        }
    }
    // The plugin sends every value at once as the window opens: the window
    // then shows the kick the host plays, not an empty waveform.
    if (moved && !kickShown_) {
        kickShown_ = true;
        window_.renderSound();
    }
    // Flushing here also resets the writing notifier to match what is still pending after this
    // round.
    flush();
    if (channel_.closed()) {
        reading_->setEnabled(false);
        writing_->setEnabled(false);
        emit channelClosed();
    }
}

void HostLink::flush()
{
    channel_.flush();
    writing_->setEnabled(!channel_.closed() && channel_.pending());
}

// A slider the user holds keeps the user's value: a host echoing an older
// one must not pull the thumb back under the hand. Note Tracking has no
// control in the window: Play's note serves with it on or off.
void HostLink::applyHostValue(int parameter, int position)
{
    if (parameter == quor::link::kNoteTrackingParameter)
        return;
    const auto id = static_cast<quor::ControlId>(parameter);
    if (const QSlider *slider = sliders_[indexOf(id)]; slider && slider->isSliderDown())
        return;
    quor::ControlPositions moved = window_.controls().positions();
    moved[id] = position;
    // The flag brackets setPositions. A positionsChanged raised during it then makes sendMoves
    // return, so the host's own value is not sent back.
    applyingHost_ = true;
    window_.controls().setPositions(moved);
    applyingHost_ = false;
    window_.undoHistory().takeOutsideMove(id);
}

void HostLink::sendMoves(const quor::ControlPositions &before)
{
    if (applyingHost_)
        return;
    const quor::ControlPositions &now = window_.controls().positions();
    for (const quor::ControlSpec &control : quor::kControls) {
        const int position = now[control.id];
        if (before[control.id] == position)
            continue;
        const int parameter = static_cast<int>(control.id);
        const std::size_t i = indexOf(control.id);
        const QSlider *slider = sliders_[i];
        const bool held = slider && slider->isSliderDown();
        // A held slider sends begin only at its first changed move, then values, and endGesture
        // sends the end at release. For example, dragging from 10 to 12 in two moves sends begin,
        // value 11, value 12, then end. A key moving 10 to 11 sends begin, value 11, end at once.
        if (held && !holding_[i]) {
            holding_[i] = true;
            channel_.send(quor::link::beginMessage(parameter));
        }
        if (!held)
            channel_.send(quor::link::beginMessage(parameter));
        channel_.send(quor::link::valueMessage(parameter, position));
        if (!held)
            channel_.send(quor::link::endMessage(parameter));
    }
    flush();
}

void HostLink::endGesture(quor::ControlId id)
{
    bool &holding = holding_[indexOf(id)];
    // No gesture is open after a press that moved nothing, so no unmatched end goes out.
    if (!holding)
        return;
    holding = false;
    channel_.send(quor::link::endMessage(static_cast<int>(id)));
    flush();
}

bool HostLink::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &window_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        sendSize();
    return QObject::eventFilter(watched, event);
}

// In the host's pixels: the window scales as a whole.
void HostLink::sendSize()
{
    const QSize size = window_.size() * window_.devicePixelRatio();
    // At ratio 2, a 400 x 300 window sends 800 x 600. An unchanged or empty size sends nothing.
    if (size == sentSize_ || size.isEmpty())
        return;
    sentSize_ = size;
    channel_.send(quor::link::sizeMessage(size.width(), size.height()));
    flush();
}
