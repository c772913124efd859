#pragma once

#include <QString>

// Writes `count` presets named kick-000.bdf on into `folder`, each anywhere
// in every control's range, as a folder of presets made by others is: every
// control moves from one to the next. None is so quiet (GAIN near its
// bottom) that it could go unheard. The same presets on every run.
void writeRandomPresets(const QString &folder, int count);
