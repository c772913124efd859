#include "wav_export.h"

#include "on_demand_export.h"

#include <QFile>

#include <filesystem>

QString withExportExtension(const QString &fileName, quor::SampleFormat format)
{
    const QString extension = QLatin1String(quor::sampleFormatSpec(format).extension);
    return fileName.endsWith(extension, Qt::CaseInsensitive) ? fileName : fileName + extension;
}

bool exportWav(QWidget *parent, const quor::SampleImage &image, const ExportChooser &chooser)
{
    const ExportChoice choice = chooser(parent);
    if (choice.fileName.isEmpty())
        return false;
    const QString name = withExportExtension(choice.fileName, choice.format.sampleFormat);
    quor::exportSoundOnDemand(image, choice.format, QFile::encodeName(name).toStdString());
    return true;
}
