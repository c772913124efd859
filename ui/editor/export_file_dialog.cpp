/*
 * Builds the Save to Wav dialog on Qt's own file dialog. Its name filters come from kSampleFormats
 * in order, and a rate combo is added to the dialog's grid and placed in the tab chain. The
 * remembered format picks the opening filter and rate. On acceptance, the selected filter's index
 * in that same list picks the format, and the new choice is stored before it is returned.
 */
#include "export_file_dialog.h"

#include "remembered_export_format.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include <iterator>

namespace {

QComboBox *addRateChoice(QFileDialog &dialog, int selectedRate)
{
    auto *rates = new QComboBox(&dialog);
    rates->setObjectName(QStringLiteral("SampleRate"));
    // Each item shows the rate in the user's locale, such as "44,100 Hz", and carries the plain
    // int as its data, so the result needs no parsing.
    for (const int rate : quor::kExportRates)
        rates->addItem(QLocale().toString(rate) + QStringLiteral(" Hz"), rate);
    rates->setCurrentIndex(rates->findData(selectedRate));
    auto *label = new QLabel(QStringLiteral("Sample rate:"), &dialog);
    label->setBuddy(rates);
    // Below "Files of type", in Qt's own dialog's grid.
    auto *grid = qobject_cast<QGridLayout *>(dialog.layout());
    // rowCount is one past the last row in use, so the label and combo take a fresh row at the
    // bottom.
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(rates, row, 1);
    return rates;
}

// Tab runs down the fields and then along the buttons, as they read: the
// rate, made last, would otherwise come after the buttons.
void orderTabStops(QFileDialog &dialog, QComboBox *rates)
{
    const auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QWidget *const stops[] = {
        dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit")),
        dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo")),
        rates,
        buttons->button(QDialogButtonBox::Open), // reads "Save" in a save dialog
        buttons->button(QDialogButtonBox::Cancel),
    };
    // Each call links a stop to the next, so four calls chain the five widgets in reading order.
    for (std::size_t i = 1; i < std::size(stops); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}

} // namespace

QString exportNameFilter(quor::SampleFormat format)
{
    const auto &spec = quor::sampleFormatSpec(format);
    // With the header's example, the label "WAV 24-bit" and the extension ".wav" give "WAV 24-bit
    // (*.wav)". Listing, selecting and matching all build this same text.
    return QStringLiteral("%1 (*%2)").arg(QLatin1String(spec.label), QLatin1String(spec.extension));
}

ExportChoice chooseExportFile(QWidget *parent)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The rate choice needs Qt's own dialog: the desktop's cannot hold it.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    QStringList filters;
    for (const auto &spec : quor::kSampleFormats)
        filters << exportNameFilter(spec.format);
    dialog.setNameFilters(filters);

    const quor::ExportFormat remembered = rememberedExportFormat();
    dialog.selectNameFilter(exportNameFilter(remembered.sampleFormat));
    QComboBox *rates = addRateChoice(dialog, remembered.rate);
    orderTabStops(dialog, rates);

    // A cancelled dialog, or one accepted with no file, gives a default ExportChoice with an empty
    // name, and the remembered format stays as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // The filters were built in kSampleFormats order, so the selected filter's index is its
    // format's index.
    const auto &spec = quor::kSampleFormats.at(static_cast<std::size_t>(filters.indexOf(dialog.selectedNameFilter())));
    const ExportChoice choice{dialog.selectedFiles().front(), {spec.format, rates->currentData().toInt()}};
    rememberExportFormat(choice.format);
    return choice;
}
