#pragma once

#include <QString>

#include <string>

// A number field's text as the engine formats it, with the locale's decimal
// separator in place of '.'.
QString displayText(const std::string &engineText);
