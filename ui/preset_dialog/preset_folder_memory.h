#pragma once

#include <QString>

// The folder the preset window showed last, kept between runs in the user's
// settings; empty when there is none yet.
QString rememberedPresetFolder();
void rememberPresetFolder(const QString &folder);
