#pragma once

#include <QList>
#include <QString>

struct PresetDrive {
    QString root;  // folder the drive opens at
    QString label; // what the drive list shows
};

// What the drive list calls the factory bank.
inline constexpr const char *kFactoryPresetsLabel = "Factory presets";

// The places the drive list offers: the root file system, the home folder,
// every other mounted, ready block device (removable media among them) and,
// last, the factory bank when there is one (`factoryBank` not empty).
QList<PresetDrive> presetDrives(const QString &factoryBank = {});

// Index of the drive holding `folder` (the one with the longest matching
// root), or -1 when none does.
qsizetype driveIndexOf(const QList<PresetDrive> &drives, const QString &folder);
