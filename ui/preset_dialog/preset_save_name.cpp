/*
 * Maps a typed preset name to a .bdf file name, and refuses names with a wildcard or with no name
 * of their own.
 */
#include "preset_save_name.h"

#include <QFileInfo>

namespace {
const QString kPresetExtension = QStringLiteral(".bdf");
}

QString presetSaveName(const QString &typed)
{
    if (typed.endsWith(kPresetExtension, Qt::CaseInsensitive))
        return typed;
    return typed + kPresetExtension;
}

bool isRefusedSaveName(const QString &typed)
{
    const bool wildcard = typed.contains(QLatin1Char('*')) || typed.contains(QLatin1Char('?'));
    // For example "" becomes ".bdf" and "dir/" becomes "dir/.bdf"; the file-name part of both is
    // only the extension, so both are refused.
    const bool nameless = QFileInfo(presetSaveName(typed)).fileName().compare(kPresetExtension, Qt::CaseInsensitive) == 0;
    return wildcard || nameless;
}
