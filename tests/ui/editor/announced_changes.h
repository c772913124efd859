/*
 * Records, while an instance lives, each control and position a ControlModel sends through
 * controlChanged, appended in order to the public changes list that tests compare against whole
 * expected lists. The constructor's lambda captures this, so copying is deleted: a copy would
 * record nothing, because the connection would still write into the original.
 */
#pragma once

#include "control_model.h"

#include <QMetaObject>

#include <ostream>
#include <utility>
#include <vector>

namespace quor {
// googletest finds this PrintTo through the quor namespace, so a failing comparison prints a
// ControlId by its spec name rather than as a raw value.
inline void PrintTo(ControlId id, std::ostream *out) { *out << controlSpec(id).name; }
} // namespace quor

using Change = std::pair<quor::ControlId, int>;

// What a model announces while this lives, in order.
class AnnouncedChanges {
public:
    explicit AnnouncedChanges(ControlModel &model)
        : connection_(QObject::connect(&model, &ControlModel::controlChanged,
                                       [this](quor::ControlId id, int position) { changes.emplace_back(id, position); }))
    {
    }
    // The lambda captures this, and the model may outlive the recorder; disconnecting keeps a
    // later emission from writing into a destroyed object.
    ~AnnouncedChanges() { QObject::disconnect(connection_); }
    AnnouncedChanges(const AnnouncedChanges &) = delete;
    AnnouncedChanges &operator=(const AnnouncedChanges &) = delete;

    // The positions announced for one control.
    std::vector<int> of(quor::ControlId id) const
    {
        std::vector<int> positions;
        // Keeps the announcement order. For example, changes {(gain, 16000), (osc2On, 1)} give
        // of(gain) = {16000}.
        for (const auto &[changed, position] : changes)
            if (changed == id)
                positions.push_back(position);
        return positions;
    }

    std::vector<Change> changes;

private:
    QMetaObject::Connection connection_;
};
