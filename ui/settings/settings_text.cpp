/*
 * Reads and writes the settings file format. parseSettings decodes UTF-8, rejects stray control
 * characters, then walks the lines, tracking the current section and storing each name=value under
 * "section/name" with its value unescaped. settingsText groups the keys by section and escapes
 * values so that each stays on one line. escaped and unescaped mirror each other for backslashes
 * and control characters.
 */
#include "settings_text.h"

#include <QStringDecoder>

namespace {

bool isNameCharacter(QChar c, bool inSection)
{
    // Only ASCII letters and digits count. '/' is allowed in names but not in sections, since the
    // first '/' of a key splits the section from the name.
    return (c.isLetterOrNumber() && c.unicode() < 0x80) || c == u'_' || c == u'.' || c == u'-' ||
           (!inSection && c == u'/');
}

bool isValidName(QStringView name, bool isSection)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name)
        if (!isNameCharacter(c, isSection))
            return false;
    return true;
}

bool isControl(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; }

// Tabs and the carriage return of a Windows line end are left to the lines.
bool holdsControlCharacters(QStringView text)
{
    for (const QChar c : text)
        if (isControl(c) && c != u'\t' && c != u'\r' && c != u'\n')
            return true;
    return false;
}

QString escaped(const QString &value)
{
    QString text;
    text.reserve(value.size());
    for (const QChar c : value) {
        if (c == u'\\')
            text += QStringLiteral("\\\\");
        else if (isControl(c))
            text += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            text += c;
    }
    return text;
}

QString unescaped(QStringView text)
{
    QString value;
    value.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\' && i + 1 < text.size() && text[i + 1] == u'\\') {
            value += u'\\';
            ++i;
            continue;
        }
        // "\x" needs two more characters after it. "\x41" is kept as written, since 'A' is no
        // control character, and escaped never writes such a sequence.
        if (text[i] == u'\\' && i + 3 < text.size() && text[i + 1] == u'x') {
            bool ok = false;
            const int code = text.mid(i + 2, 2).toInt(&ok, 16);
            if (ok && isControl(QChar(code))) {
                value += QChar(code);
                i += 3;
                continue;
            }
        }
        value += text[i]; // any other backslash stands for itself
    }
    return value;
}

} // namespace

std::optional<SettingsMap> parseSettings(QByteArrayView text)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder(text);
    if (decoder.hasError() || holdsControlCharacters(decoded))
        return std::nullopt;
    SettingsMap settings;
    QString section;
    // Splitting on '\n' and then dropping one trailing '\r' reads both Unix and Windows line ends.
    for (QStringView line : QStringView(decoded).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QStringView trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#') || trimmed.startsWith(u';'))
            continue;
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            // Spaces inside the brackets are dropped, so "[ presets ]" names the section
            // "presets".
            section = trimmed.mid(1, trimmed.size() - 2).trimmed().toString();
            if (!isValidName(section, true))
                return std::nullopt;
            continue;
        }
        // The name is cut at the first '=', so any later '=' belongs to the value; a line without
        // '=' gives an empty name and fails.
        const qsizetype equals = line.indexOf(u'=');
        const QStringView name = equals < 0 ? QStringView() : line.left(equals).trimmed();
        if (section.isEmpty() || !isValidName(name, false))
            return std::nullopt;
        // The value is the untrimmed rest of the line, so spaces after '=' are kept; a repeated
        // key keeps its last value.
        settings.insert(section + u'/' + name.toString(), unescaped(line.mid(equals + 1)));
    }
    return settings;
}

QByteArray settingsText(const SettingsMap &settings)
{
    QString text;
    QString section;
    for (auto entry = settings.cbegin(); entry != settings.cend(); ++entry) {
        const QString &key = entry.key();
        const qsizetype slash = key.indexOf(u'/');
        Q_ASSERT(slash > 0 && isValidName(QStringView(key).left(slash), true) &&
                 isValidName(QStringView(key).mid(slash + 1), false));
        // QMap's sorted keys keep each section's keys together, so each heading is written once; a
        // blank line goes before every heading but the first.
        if (QStringView(key).left(slash) != section) {
            section = key.left(slash);
            text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + u'[' + section + QStringLiteral("]\n");
        }
        text += key.mid(slash + 1) + u'=' + escaped(entry.value()) + u'\n';
    }
    return text.toUtf8();
}
