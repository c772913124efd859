#include "legacy_font.h"

QFont legacyFont(LegacyFace face, int pointSize, bool bold)
{
    QFont font;
    switch (face) {
    case LegacyFace::MsSansSerif:
        font.setFamily(QStringLiteral("DejaVu Sans"));
        font.setStyleHint(QFont::SansSerif);
        // The old bitmap face is narrow; the condensed cut keeps captions
        // inside the controls the layout sized for it.
        font.setStretch(QFont::SemiCondensed);
        break;
    case LegacyFace::MsSerif:
        font.setFamily(QStringLiteral("DejaVu Serif"));
        font.setStyleHint(QFont::Serif);
        font.setStretch(QFont::SemiCondensed);
        break;
    case LegacyFace::Verdana:
        font.setFamily(QStringLiteral("DejaVu Sans"));
        font.setStyleHint(QFont::SansSerif);
        break;
    case LegacyFace::Courier:
        font.setFamily(QStringLiteral("DejaVu Sans Mono"));
        font.setStyleHint(QFont::TypeWriter);
        break;
    }
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}
