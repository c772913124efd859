#pragma once

#include "settings_text.h"

#include <QString>
#include <QVariant>

// What Quor remembers between runs (the preset folder, the window's place,
// the randomize amount, the export format), in $XDG_CONFIG_HOME/Quor/quor.ini
// (~/.config/Quor/quor.ini when XDG_CONFIG_HOME is not set), as text of the
// form settings_text.h describes. Every part of the program that remembers
// something names its own key and goes through here.
//
// Only a regular file (or a link to one) is read: anything else, and a file
// that cannot be read as settings, reads as empty, so it never stops Quor
// from starting. A change writes the whole file anew, with only the keys
// read and set: a damaged file is replaced by a sound one, a link to a file
// stays a link. Where the file cannot be replaced (a device, a fifo, a link
// to one, a folder) nothing is written, and standard error says so once.
class UserSettings {
public:
    UserSettings();
    explicit UserSettings(const QString &filePath); // for tests

    // The text stored under `key`, or `fallback`.
    QVariant value(const QString &key, const QVariant &fallback = {}) const;
    void setValue(const QString &key, const QString &text);
    void setValue(const QString &key, int number);

private:
    QString filePath_;
    SettingsMap settings_;
};
