#pragma once

#include "controls.h"

#include <QString>

#include <ostream>

// Readable texts and positions in failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace quor {
inline void PrintTo(const ControlPositions &c, std::ostream *out)
{
    *out << '{';
    for (const ControlSpec &control : kControls)
        *out << ' ' << control.name << ' ' << c[control.id];
    *out << " }";
}
} // namespace quor
