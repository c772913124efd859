#pragma once

#include <QString>

// The file name a typed save name stands for: ".bdf" is added unless the name
// already ends with it in any letter case.
QString presetSaveName(const QString &typed);

// True when the name holds a wildcard ('*' or '?'), which must never become a file name.
bool isWildcardName(const QString &name);
