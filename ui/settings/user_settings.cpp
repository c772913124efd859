#include "user_settings.h"

UserSettings::UserSettings()
    : settings_(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quor"), QStringLiteral("quor")),
      readable_(settings_.status() == QSettings::NoError)
{
}

UserSettings::UserSettings(const QString &filePath)
    : settings_(filePath, QSettings::IniFormat), readable_(settings_.status() == QSettings::NoError)
{
}

QVariant UserSettings::value(const QString &key, const QVariant &fallback) const
{
    return readable_ ? settings_.value(key, fallback) : fallback;
}

void UserSettings::setValue(const QString &key, const QVariant &value)
{
    if (!readable_) {
        // Start afresh rather than keep what could not be read.
        settings_.clear();
        readable_ = true;
    }
    settings_.setValue(key, value);
    settings_.sync();
}
