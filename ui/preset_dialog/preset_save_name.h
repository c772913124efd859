#pragma once

#include <QString>

// The file name a typed save name stands for: ".bdf" is added unless the name
// already ends with it in any letter case.
QString presetSaveName(const QString &typed);

// True when a typed name must never become a file name: it holds a wildcard
// ('*' or '?'), or it names no file of its own but only the hidden ".bdf"
// (empty, or just the extension).
bool isRefusedSaveName(const QString &typed);
