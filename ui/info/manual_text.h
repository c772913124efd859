#pragma once

#include <QString>

// The operation manual the help window shows, as plain text.
QString operationManual();
