/*
 * Keeps two folders between runs under fixed settings keys; every call opens a fresh UserSettings,
 * so a read sees the file as last written and each set rewrites it at once.
 */
#include "preset_folder_memory.h"

#include "user_settings.h"

namespace {
const QString kFolderKey = QStringLiteral("presets/folder");
const QString kSaveFolderKey = QStringLiteral("presets/saveFolder");
}

QString rememberedPresetFolder()
{
    return UserSettings().value(kFolderKey).toString();
}

void rememberPresetFolder(const QString &folder)
{
    UserSettings().setValue(kFolderKey, folder);
}

QString rememberedSaveFolder()
{
    return UserSettings().value(kSaveFolderKey).toString();
}

void rememberSaveFolder(const QString &folder)
{
    UserSettings().setValue(kSaveFolderKey, folder);
}
