#pragma once

#include "export_format.h"

#include <QMimeData>
#include <QString>

#include <filesystem>
#include <functional>
#include <memory>

class QWidget;

namespace quor {
class SampleImage;
}

// Dragging the kick out of the window: the sound travels as a file that
// must outlive Quor, since a DAW may keep referring to it.

// Where dragged files live: $XDG_DATA_HOME/quor/drag (~/.local/share/quor/drag
// when XDG_DATA_HOME is not set).
std::filesystem::path dragFolder();

// The image's sound as Save to Wav writes it in `format`, in
// `folder`/<digest of those bytes>/`presetName` with the format's extension
// (".wav", ".flac"). Each sound has a folder of its own, so a file a DAW
// still refers to is never replaced by another sound of the same name; a
// regular file already holding these bytes is reused as it is. Anything else
// at that name (another file, a link, a fifo, a device) is replaced by a new
// file, and what a link there names is left alone. Throws std::runtime_error when it cannot be written.
std::filesystem::path writeDragFile(const quor::SampleImage &image, const QString &presetName,
                                    const std::filesystem::path &folder, const quor::ExportFormat &format = {});

// What a file manager or a DAW accepts: the file as a text/uri-list.
std::unique_ptr<QMimeData> fileDragData(const std::filesystem::path &file);

// Runs a drag of `data` from `source` until it is dropped or abandoned.
using DragStarter = std::function<void(QWidget *source, std::unique_ptr<QMimeData> data)>;
void startCopyDrag(QWidget *source, std::unique_ptr<QMimeData> data);
