#pragma once

#include "export_file_dialog.h"
#include "replace_question.h"

#include <functional>

class QWidget;

namespace quor {
class SampleImage;
}

// Asks the user where and how to save (see chooseExportFile).
using ExportChooser = std::function<ExportChoice(QWidget *parent)>;

// The name a chosen file is written under: the format's extension (".wav",
// ".flac") is added unless the name already ends with it, in any case.
QString withExportExtension(const QString &fileName, quor::SampleFormat format);

// "Save to Wav": writes the image's sound in the chosen format under the
// chosen name (see withExportExtension). An existing file is replaced only
// when `mayReplace` says so, unless it is `*lastWritten`, the file these
// exports wrote last (which then becomes the name written). Returns false
// when the user cancelled or kept the file. Throws std::runtime_error when
// the file cannot be written; an existing file of that name is then left
// intact.
bool exportWav(QWidget *parent, const quor::SampleImage &image, const ExportChooser &chooser = chooseExportFile,
               const ReplaceQuestion &mayReplace = askToReplace, QString *lastWritten = nullptr);
