#include "tune_entry.h"

#include "musical_notes.h"

#include <QRegularExpression>

#include <limits>

namespace {

// The field shows a typographic minus and " ct"; both may stay in what is typed.
std::optional<int> readCents(const QString &text)
{
    static const QRegularExpression cents(QStringLiteral("^([+\\-\u2212]?)\\s*(\\d+)\\s*(?:ct|cents?)?$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = cents.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    bool fits = false;
    const qlonglong size = match.captured(2).toLongLong(&fits);
    // Too many digits is still cents, just far out of Tune's range.
    const qlonglong magnitude = fits ? std::min<qlonglong>(size, std::numeric_limits<int>::max())
                                     : std::numeric_limits<int>::max();
    const bool negative = !match.captured(1).isEmpty() && match.captured(1) != QStringLiteral("+");
    return static_cast<int>(negative ? -magnitude : magnitude);
}

} // namespace

std::optional<TuneEntry> readTuneEntry(const QString &text)
{
    const QString typed = text.trimmed();
    if (const std::optional<int> cents = readCents(typed))
        return TuneEntry{TuneEntry::Kind::cents, *cents};
    if (const std::optional<int> note = quor::parseNote(typed.toStdString()))
        return TuneEntry{TuneEntry::Kind::note, *note};
    return std::nullopt;
}
