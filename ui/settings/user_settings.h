#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>

// What Quor remembers between runs (the preset folder, the window's place,
// the randomize amount, the export format), kept where Qt keeps settings on
// Linux: ~/.config/Quor/quor.conf. Every part of the program that remembers
// something names its own key and goes through here.
//
// A damaged or unreadable file is read as empty, so it never stops Quor from
// starting; the next write replaces it with a sound one.
class UserSettings {
public:
    UserSettings();
    explicit UserSettings(const QString &filePath); // for tests

    QVariant value(const QString &key, const QVariant &fallback = {}) const;
    void setValue(const QString &key, const QVariant &value);

private:
    QSettings settings_;
    bool readable_;
};
