/*
 * Draws each preset's control positions with `quor::randomize` from one generator seeded with 1,
 * holds its gain at or below 24000, and writes it to a numbered file in the folder.
 */
#include "random_presets.h"

#include "preset_record.h"
#include "randomizer.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <random>

void writeRandomPresets(const QString &folder, int count)
{
    std::mt19937 generator(1);
    for (int i = 0; i < count; ++i) {
        quor::ControlPositions positions = quor::randomize(quor::ControlPositions{}, 100, generator);
        positions.gain = std::min(positions.gain, 24000);
        // The index is zero-padded to three digits, so i = 7 gives kick-007.bdf; from 1000 on,
        // names have four digits.
        const QString name = QStringLiteral("kick-%1.bdf").arg(i, 3, 10, QLatin1Char('0'));
        quor::writePresetFile(QFile::encodeName(QDir(folder).filePath(name)).toStdString(),
                              quor::presetRecordOf(positions));
    }
}
