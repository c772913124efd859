/*
 * Turns a chosen file name into the name written, with the format's extension, and writes the
 * image's sound there. It asks before replacing any existing file except the one these exports
 * wrote last.
 */
#include "wav_export.h"

#include "on_demand_export.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>

QString withExportExtension(const QString &fileName, quor::SampleFormat format)
{
    const QString extension = QLatin1String(quor::sampleFormatSpec(format).extension);
    return fileName.endsWith(extension, Qt::CaseInsensitive) ? fileName : fileName + extension;
}

namespace {

// The same file, by whatever path; a link is the file it names.
bool isSameFile(const QString &file, const QString *other)
{
    if (!other || other->isEmpty())
        return false;
    // canonicalFilePath is empty for a file that does not exist, so a missing file never counts as
    // the same.
    const QString canonical = QFileInfo(file).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(*other).canonicalFilePath();
}

} // namespace

bool exportWav(QWidget *parent, const quor::SampleImage &image, const ExportChooser &chooser,
               const ReplaceQuestion &mayReplace, QString *lastWritten)
{
    const ExportChoice choice = chooser(parent);
    if (choice.fileName.isEmpty())
        return false;
    const QString name = withExportExtension(choice.fileName, choice.format.sampleFormat);
    // With a kept lastWritten, exporting to kick.wav twice in a row asks at most the first time,
    // because the second time the name matches *lastWritten.
    if (QFileInfo::exists(name) && !isSameFile(name, lastWritten) && !mayReplace(parent, name))
        return false;
    quor::exportSoundOnDemand(image, choice.format, QFile::encodeName(name).toStdString());
    if (lastWritten)
        *lastWritten = name;
    return true;
}
