#include "preset_at_start.h"

#include "editor_window.h"
#include "preset_record.h"
#include "quor_application.h"

#include <QFile>

#include <iostream>
#include <string>

bool openPresetAtStart(EditorWindow &window, const std::filesystem::path &file)
{
    // Read once beforehand for the reason a load fails: the window's own load
    // only marks its name bar.
    quor::PresetRecord record;
    std::string reason;
    if (quor::readPresetFile(file, record, reason) && window.loadPreset(file))
        return true;
    if (reason.empty())
        reason = "it cannot be read";
    std::cerr << "quor: cannot open the preset " << file.string() << ": " << reason << "\n";
    QuorApplication::reportError(QStringLiteral("Cannot open the preset %1: %2")
                                     .arg(QFile::decodeName(QByteArray::fromStdString(file.string())),
                                          QString::fromStdString(reason)));
    return false;
}
