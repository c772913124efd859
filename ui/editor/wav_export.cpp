#include "wav_export.h"

#include "atomic_file.h"
#include "sample_image.h"

#include <QFile>
#include <QFileDialog>

#include <filesystem>

namespace {

QString withWavExtension(const QString &fileName)
{
    const QString extension = QStringLiteral(".wav");
    return fileName.endsWith(extension, Qt::CaseInsensitive) ? fileName : fileName + extension;
}

} // namespace

QString chooseWavFileName(QWidget *parent)
{
    return QFileDialog::getSaveFileName(parent, QString(), QString(), QStringLiteral("*.wav"), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

bool exportWav(QWidget *parent, const quor::SampleImage &image, const FileChooser &chooser)
{
    const QString chosen = chooser(parent);
    if (chosen.isEmpty())
        return false;
    const std::filesystem::path target = QFile::encodeName(withWavExtension(chosen)).toStdString();
    quor::writeFileAtomically(target, image.fileImage());
    return true;
}
