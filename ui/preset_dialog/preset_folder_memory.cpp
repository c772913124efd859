#include "preset_folder_memory.h"

#include "user_settings.h"

namespace {
const QString kFolderKey = QStringLiteral("presets/folder");
}

QString rememberedPresetFolder()
{
    return UserSettings().value(kFolderKey).toString();
}

void rememberPresetFolder(const QString &folder)
{
    UserSettings().setValue(kFolderKey, folder);
}
