/*
 * Holds the settings file in memory. A constructor reads and parses it once, value looks keys up
 * in that copy, and every setValue rewrites the whole file from it. Failures to read give an empty
 * map; failures to write are reported on standard error once per file.
 */
#include "user_settings.h"

#include "atomic_file.h"
#include "regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <cstdint>
#include <iostream>
#include <span>
#include <stdexcept>

namespace {

// Far more than Quor's keys take; a bigger file is not Quor's.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

std::filesystem::path encoded(const QString &path) { return QFile::encodeName(path).toStdString(); }

SettingsMap readSettings(const QString &filePath)
{
    const auto bytes = quor::readRegularFile(encoded(filePath), kMaxFileBytes, quor::Links::followed);
    // A file that readRegularFile does not return, and text that parseSettings rejects, both end
    // as an empty map rather than an error.
    if (!bytes)
        return {};
    return parseSettings(QByteArrayView(bytes->data(), static_cast<qsizetype>(bytes->size()))).value_or(SettingsMap{});
}

// Said once for each file, not at every change.
void reportNotSaved(const QString &filePath, const char *why)
{
    // A function-local static, so the reported paths are shared by all UserSettings objects for
    // the whole run.
    static QSet<QString> reported;
    if (reported.contains(filePath))
        return;
    reported.insert(filePath);
    std::cerr << "quor: settings not saved: " << why << "\n";
}

void writeSettings(const QString &filePath, const SettingsMap &settings)
{
    const QByteArray text = settingsText(settings);
    try {
        // mkpath also succeeds when the folder already exists, so this fails only when the folder
        // cannot be made.
        if (!QDir().mkpath(QFileInfo(filePath).absolutePath()))
            throw std::runtime_error("Cannot create the folder of " + encoded(filePath).string());
        quor::replaceRegularFile(encoded(filePath),
                                 std::span(reinterpret_cast<const std::uint8_t *>(text.constData()),
                                           static_cast<std::size_t>(text.size())));
    } catch (const std::runtime_error &error) {
        // The save is skipped, but the in-memory map keeps the change.
        reportNotSaved(filePath, error.what());
    }
}

} // namespace

UserSettings::UserSettings()
    : UserSettings(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                   QStringLiteral("/Quor/quor.ini"))
{
}

UserSettings::UserSettings(const QString &filePath) : filePath_(filePath), settings_(readSettings(filePath)) {}

QVariant UserSettings::value(const QString &key, const QVariant &fallback) const
{
    const auto stored = settings_.constFind(key);
    // Stored text comes back as a QString variant, so a number set with the int overload needs
    // toInt() to read it back.
    return stored == settings_.cend() ? fallback : QVariant(*stored);
}

void UserSettings::setValue(const QString &key, const QString &text)
{
    settings_.insert(key, text);
    writeSettings(filePath_, settings_);
}

void UserSettings::setValue(const QString &key, int number) { setValue(key, QString::number(number)); }
