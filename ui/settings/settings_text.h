#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QMap>
#include <QString>

#include <optional>

// The text of the settings file: UTF-8, a [section] line before the keys of
// that section, one name=value a line, for example
//
//   [presets]
//   folder=/home/me/kicks
//
// holds the key "presets/folder". A value is everything after the '=' to the
// end of the line; in it "\\" stands for a backslash and "\xHH" for a control
// character (such as a line break, "\x0a"). Blank lines and lines starting
// with '#' or ';' are ignored.
using SettingsMap = QMap<QString, QString>;

// The settings `text` holds, or nothing when it cannot be read as settings:
// when it is not UTF-8, holds a control character, or has a line that is
// none of the above (a name=value before any section is one).
std::optional<SettingsMap> parseSettings(QByteArrayView text);

// `settings` as text, a section for each first part of the keys. A key is
// "section/name": the section of letters, digits and "_.-", the name of
// those and '/'.
QByteArray settingsText(const SettingsMap &settings);
