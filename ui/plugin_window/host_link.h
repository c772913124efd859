#pragma once

#include "controls.h"
#include "editor_message.h"

#include <QObject>
#include <QSize>

#include <array>

class EditorWindow;
class QSlider;
class QSocketNotifier;

namespace quor::link {
class EditorChannel;
}

// The plugin editor's side of the channel to its plugin:
// - the host's values move the window's controls, sending nothing back and
//   making no undo step (the move becomes part of the settled kick, so no
//   later undo of the user's takes it back);
// - every move of the window's own sends its values: a slider held down by
//   the user as one gesture from its first move to its release, any other
//   move (a key, a click, a preset, undo, randomize, Tune) as begin, value,
//   end for each parameter it changed;
// - the window's size in physical pixels, whenever it changes.
class HostLink final : public QObject {
    Q_OBJECT

public:
    HostLink(quor::link::EditorChannel &channel, EditorWindow &window);
    ~HostLink() override;

signals:
    // The plugin closed its end, or went away.
    void channelClosed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void receive();
    void flush();
    void applyHostValue(int parameter, int position);
    void sendMoves(const quor::ControlPositions &before);
    void endGesture(quor::ControlId id);
    void sendSize();

    quor::link::EditorChannel &channel_;
    EditorWindow &window_;
    QSocketNotifier *reading_;
    QSocketNotifier *writing_; // on while messages wait for the plugin to read
    std::array<QSlider *, quor::kControlCount> sliders_{}; // by control; null for the others
    std::array<bool, quor::kControlCount> holding_{};      // a gesture is open
    bool applyingHost_ = false;
    bool kickShown_ = false; // drawn once the host's first values came
    QSize sentSize_;
};
