/*
 * Appends a full stop to messages whose last character sorts after '.'.
 */
#include "error_text.h"

QString errorBoxText(const QString &message)
{
    if (!message.isEmpty() && message.back() > QChar(u'.'))
        return message + u'.';
    return message;
}
