#pragma once

#include <QString>

// The folder the preset window showed last, kept between runs in the user's
// settings; empty when there is none yet.
QString rememberedPresetFolder();
void rememberPresetFolder(const QString &folder);

// The folder the user last saved a preset in, kept the same way; empty when
// none yet.
QString rememberedSaveFolder();
void rememberSaveFolder(const QString &folder);
