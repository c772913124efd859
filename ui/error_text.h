#pragma once

#include <QString>

// The text of the error box: the message, with a full stop appended when its
// last character sorts after '.' (so "failed" and "x2" get one, "Done." and
// "(none)" do not).
QString errorBoxText(const QString &message);
