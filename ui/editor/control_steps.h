#pragma once

#include "controls.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <optional>

class ControlModel;
class QSlider;
class QWidget;
class UndoHistory;

// Decides where the user's moves of a control end, and settles each as one
// undo step named after the control's label, couplings included:
// - a check box or an up-down arrow: at once;
// - a slider drag: from the press to the release;
// - any other run of moves of one slider (arrow keys, clicks beside the
//   thumb, the wheel, the phase arrows): when another control moves, when
//   the slider loses the focus, or after kQuietMs without a move.
class ControlSteps : public QObject {
    Q_OBJECT

public:
    static constexpr int kQuietMs = 700;

    // `root` holds the controls' widgets (they must exist already).
    ControlSteps(QWidget &root, ControlModel &model, UndoHistory &history, QObject *parent = nullptr);

    // Whether moves are waiting to be settled, and the label they will take.
    bool pending() const { return pending_.has_value(); }
    QString pendingLabel() const;

    // Settles the moves waiting now: before an undo, a preset load, ...
    void settlePending();

signals:
    void pendingChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onMoveStarting(quor::ControlId id);
    void onMoveDone(quor::ControlId id);
    void onSliderEnded(quor::ControlId id);

    UndoHistory &history_;
    std::optional<quor::ControlId> pending_;
    std::array<QSlider *, quor::kControlCount> sliders_{}; // by control; null for the others
    QTimer quiet_;
};
