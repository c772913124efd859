#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace quor {
class SampleImage;
}

// Asks the user where to save; an empty name means the user cancelled.
using FileChooser = std::function<QString(QWidget *parent)>;

// The save dialog of "Save to Wav", listing "*.wav" files. It does not ask
// before replacing a file: ".wav" may still be added to the chosen name, so
// the dialog could only ask about the wrong file.
QString chooseWavFileName(QWidget *parent);

// "Save to Wav": writes the image's WAV file (its first 50,000 bytes) under
// the chosen name, adding ".wav" unless the name already ends with it.
// Returns false when the user cancelled. Throws std::runtime_error when the
// file cannot be written; an existing file of that name is then left intact.
bool exportWav(QWidget *parent, const quor::SampleImage &image, const FileChooser &chooser = chooseWavFileName);
