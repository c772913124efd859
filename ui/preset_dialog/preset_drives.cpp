/*
 * Builds the places the preset dialog's drive list offers and finds which of them holds a given
 * folder. presetDrives puts the root first, the home folder next when it differs, then each
 * mounted block device whose root is not listed yet, and the factory bank last. driveIndexOf picks
 * the listed root that is the longest prefix of the folder, so a folder under home maps to home
 * rather than to the root.
 */
#include "preset_drives.h"

#include <QDir>
#include <QStorageInfo>

#include <algorithm>

namespace {

bool isRealVolume(const QStorageInfo &volume)
{
    // Block devices only: this leaves out proc, sysfs, tmpfs, overlays and
    // the loop images that snaps mount by the dozen.
    const QByteArray device = volume.device();
    return volume.isValid() && volume.isReady() && device.startsWith("/dev/")
           && !device.startsWith("/dev/loop");
}

bool holds(const QString &root, const QString &folder)
{
    if (folder == root)
        return true;
    // The trailing slash keeps "/media/usb" from claiming "/media/usb2"; the root "/" already ends
    // in one.
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    return folder.startsWith(prefix);
}

} // namespace

QList<PresetDrive> presetDrives(const QString &factoryBank)
{
    const QString root = QDir::rootPath();
    const QString home = QDir::homePath();
    QList<PresetDrive> drives{{root, root}};
    if (home != root)
        drives.append({home, home});
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        const QString path = volume.rootPath();
        const bool listed = std::any_of(drives.cbegin(), drives.cend(),
                                        [&](const PresetDrive &drive) { return drive.root == path; });
        // A volume whose root is already listed, such as home on its own partition, is not added
        // twice.
        if (listed || !isRealVolume(volume))
            continue;
        const QString name = volume.name();
        drives.append({path, name.isEmpty() ? path : path + QStringLiteral(" [") + name + QLatin1Char(']')});
    }
    if (!factoryBank.isEmpty())
        drives.append({factoryBank, QString::fromLatin1(kFactoryPresetsLabel)});
    return drives;
}

qsizetype driveIndexOf(const QList<PresetDrive> &drives, const QString &folder)
{
    qsizetype best = -1;
    for (qsizetype i = 0; i < drives.size(); ++i) {
        // Strictly longer wins, so among equal roots the first listed stays.
        if (holds(drives[i].root, folder) && (best < 0 || drives[i].root.size() > drives[best].root.size()))
            best = i;
    }
    return best;
}
