/*
 * Swaps every '.' in the engine's text for the current locale's decimal point.
 */
#include "display_text.h"

#include <QLocale>

QString displayText(const std::string &engineText)
{
    return QString::fromStdString(engineText).replace(u'.', QLocale().decimalPoint());
}
