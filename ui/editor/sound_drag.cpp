/*
 * Turns the rendered kick into a file for dragging. writeDragFile exports the bytes, names a
 * folder by their digest and writes the preset-named file inside it. fileDragData wraps that path
 * as a URL, and startCopyDrag runs the drag.
 */
#include "sound_drag.h"

#include "atomic_file.h"
#include "existing_file.h"
#include "on_demand_export.h"

#include <QCryptographicHash>
#include <QDrag>
#include <QFile>
#include <QMimeData>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

#include <stdexcept>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// 64 bits of SHA-256 name a sound's folder: short, and no two of a user's
// sounds will ever share one.
constexpr qsizetype kDigestHexDigits = 16;

QString digestOf(const std::vector<std::uint8_t> &bytes)
{
    const QByteArrayView view(reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    // toHex gives two digits per byte, so 16 digits are the hash's first 8 bytes.
    return QString::fromLatin1(QCryptographicHash::hash(view, QCryptographicHash::Sha256).toHex().left(kDigestHexDigits));
}

// encodeName converts the QString to the local 8-bit encoding the file system uses.
fs::path encoded(const QString &path) { return QFile::encodeName(path).toStdString(); }

} // namespace

fs::path dragFolder()
{
    return encoded(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)) / "quor" / "drag";
}

fs::path writeDragFile(const quor::SampleImage &image, const QString &presetName, const fs::path &folder,
                       const quor::ExportFormat &format)
{
    const auto bytes = quor::exportedFileOnDemand(image, format);
    // The folder depends only on the bytes, so an identical export always lands in the same
    // folder.
    const fs::path soundFolder = folder / encoded(digestOf(bytes));
    const QString extension = QLatin1String(quor::sampleFormatSpec(format.sampleFormat).extension);
    const fs::path file = soundFolder / encoded(presetName + extension);
    // Checked before anything is created, so dragging an unchanged sound again writes nothing.
    if (quor::holdsExactly(file, bytes))
        return file;
    std::error_code error;
    // The error_code form lets the failure become the runtime_error this function throws.
    fs::create_directories(soundFolder, error);
    if (error)
        throw std::runtime_error("Cannot create the folder " + soundFolder.string() + ": " + error.message());
    quor::writeFreshFile(file, bytes);
    return file;
}

std::unique_ptr<QMimeData> fileDragData(const fs::path &file)
{
    auto data = std::make_unique<QMimeData>();
    // decodeName reverses encoded(), so non-ASCII names come through intact.
    data->setUrls({QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(file.string())))});
    return data;
}

void startCopyDrag(QWidget *source, std::unique_ptr<QMimeData> data)
{
    auto *drag = new QDrag(source); // deleted by Qt when the drag ends
    // The QDrag takes ownership of the mime data, so the pointer is released rather than deleted.
    drag->setMimeData(data.release());
    // exec blocks until the drop or abandonment and offers only a copy.
    drag->exec(Qt::CopyAction);
}
