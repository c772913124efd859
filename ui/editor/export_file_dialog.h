#pragma once

#include "export_format.h"

#include <QString>

class QWidget;

// What the user chose in the Save to Wav dialog; an empty name means Cancel.
struct ExportChoice {
    QString fileName;
    quor::ExportFormat format;
};

// The Save to Wav dialog: the formats are its file types ("WAV 24-bit
// (*.wav)" ...), the sample rate a choice below them (objectName
// "SampleRate"). It opens with the choice last accepted and remembers the
// new one when accepted. It does not ask before replacing a file: the
// extension may still be added to the chosen name, so it could only ask about
// the wrong file (exportWav asks about the right one).
ExportChoice chooseExportFile(QWidget *parent);

// The file type of a format, as the dialog lists it.
QString exportNameFilter(quor::SampleFormat format);
