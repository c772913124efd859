#pragma once

#include <QFont>

// The faces the window's layout was drawn with, and the installed faces that
// stand in for them.
enum class LegacyFace {
    MsSansSerif,
    MsSerif,
    Verdana,
    Courier,
};

QFont legacyFont(LegacyFace face, int pointSize, bool bold = false);
