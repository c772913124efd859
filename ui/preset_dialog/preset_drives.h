#pragma once

#include <QList>
#include <QString>

struct PresetDrive {
    QString root;  // folder the drive opens at
    QString label; // what the drive list shows
};

// The places the drive list offers: the root file system, the home folder and
// every other mounted, ready block device (removable media among them).
QList<PresetDrive> presetDrives();

// Index of the drive holding `folder` (the one with the longest matching
// root), or -1 when none does.
qsizetype driveIndexOf(const QList<PresetDrive> &drives, const QString &folder);
