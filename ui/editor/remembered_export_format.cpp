/*
 * Keeps the export choice in two user settings: the format by its spec name and the rate as an
 * int. Reading them back checks each value against what Quor offers.
 */
#include "remembered_export_format.h"

#include "user_settings.h"

namespace {
const QString kFormatKey = QStringLiteral("export/format");
const QString kRateKey = QStringLiteral("export/rate");
} // namespace

quor::ExportFormat rememberedExportFormat()
{
    const UserSettings settings;
    quor::ExportFormat format;
    const QByteArray name = settings.value(kFormatKey).toString().toUtf8();
    // Each value falls back on its own, so an unknown format name still lets a valid stored rate
    // through.
    if (const auto stored = quor::sampleFormatNamed(name.toStdString()))
        format.sampleFormat = *stored;
    if (const int rate = settings.value(kRateKey).toInt(); quor::isExportRate(rate))
        format.rate = rate;
    return format;
}

void rememberExportFormat(const quor::ExportFormat &format)
{
    UserSettings settings;
    settings.setValue(kFormatKey, QString::fromUtf8(quor::sampleFormatSpec(format.sampleFormat).name));
    settings.setValue(kRateKey, format.rate);
}
