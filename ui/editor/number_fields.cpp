#include "number_fields.h"

#include "display_text.h"
#include "pitch_text.h"
#include "voice_parameters.h"

#include <QLineEdit>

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
    showNumber(fields.phase, displayText(quor::phaseDisplay(p.phaseoffset)));
    showNumber(fields.osc2Interval, displayText(quor::osc2OffsetDisplay(p.osc2offset)));
    showNumber(fields.osc2Mix, displayText(quor::osc2MixDisplay(p.osc2mix)));
    showNumber(fields.gain, displayText(quor::gainDisplay(p.gainamp)));
    showNumber(fields.dcOffset, displayText(quor::dcOffsetDisplay(p.dcoffset)));
    showNumber(fields.clickAmount, QString::number(p.clickamount));
    showNumber(fields.clickDecay, QString::number(p.clickdecay));
    showTuneCents(fields.tune, tuneCents);
}

void showTuneCents(QLineEdit *field, int cents) { showNumber(field, signedCentsText(cents) + QStringLiteral(" ct")); }
