/*
 * Fills the editor's number fields. Seven take text derived from the voice parameters, and Tune's
 * field takes its cents directly, in the one form shared by showNumbers and the typed-Tune path.
 */
#include "number_fields.h"

#include "display_text.h"
#include "field_text.h"
#include "pitch_text.h"

#include <QLineEdit>

#include <utility>

namespace {

// Long numbers overflow their narrow fields: show where they begin.
void showNumber(QLineEdit *field, const QString &text)
{
    field->setText(text);
    field->setCursorPosition(0);
}

} // namespace

void showNumbers(const NumberFields &fields, const quor::VoiceParameters &p, int tuneCents)
{
    using quor::ControlId;
    // Tune is missing from this list because its field shows tuneCents rather than text derived
    // from the parameters.
    for (const auto &[field, id] : {std::pair{fields.phase, ControlId::phase},
                                    {fields.osc2Interval, ControlId::osc2Interval},
                                    {fields.osc2Mix, ControlId::osc2Mix},
                                    {fields.gain, ControlId::gain},
                                    {fields.dcOffset, ControlId::dcOffset},
                                    {fields.clickAmount, ControlId::clickAmount},
                                    {fields.clickDecay, ControlId::clickDecay}})
        showNumber(field, displayText(quor::fieldText(id, p, tuneCents)));
    showTuneCents(fields.tune, tuneCents);
}

// For example, −201 shows as "−201 ct". The cursor is put at the start, so the sign stays in view
// in a narrow field.
void showTuneCents(QLineEdit *field, int cents) { showNumber(field, signedCentsText(cents) + QStringLiteral(" ct")); }
