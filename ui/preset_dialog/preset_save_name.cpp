#include "preset_save_name.h"

namespace {
const QString kPresetExtension = QStringLiteral(".bdf");
}

QString presetSaveName(const QString &typed)
{
    if (typed.endsWith(kPresetExtension, Qt::CaseInsensitive))
        return typed;
    return typed + kPresetExtension;
}

bool isWildcardName(const QString &name)
{
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}
