/*
 * Builds the about window at a fixed size. A sunken panel fills the window and holds the rendered
 * picture, three text lines and an exit button. The exit button only hides the window, so the same
 * widget is shown again on the next request.
 */
#include "about_window.h"

#include "about_picture.h"
#include "legacy_font.h"
#include "quor_version.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {

// adjustSize after the text is set makes the label fit it. The label is returned so the caller can
// change its format afterwards.
QLabel *addTextLine(QWidget *panel, const char *name, const QString &text, int x, int y)
{
    auto *line = new QLabel(text, panel);
    line->setObjectName(QString::fromLatin1(name));
    line->setFont(legacyFont(LegacyFace::MsSerif, 10));
    line->move(x, y);
    line->adjustSize();
    return line;
}

} // namespace

AboutWindow::AboutWindow(QWidget *parent) : InfoWindow(parent)
{
    setObjectName(QStringLiteral("TForm3"));
    setWindowTitle(QStringLiteral("QUOR ZODADODA V2.0"));
    setGeometry(246, 113, 469, 479);
    // Freezes the size just set, so the window cannot be resized.
    setFixedSize(size());
    setFont(legacyFont(LegacyFace::MsSansSerif, 8));

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setGeometry(rect());

    auto *picture = new QLabel(panel);
    picture->setObjectName(QStringLiteral("Image1"));
    // The label is 457 x 345, larger than the 454 x 340 image. Top-left alignment puts the spare
    // pixels on the right and at the bottom.
    picture->setGeometry(8, 8, 457, 345);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setPixmap(QPixmap::fromImage(aboutPicture()));

    addTextLine(panel, "Label1", QStringLiteral("Sound engine and design by the Quor contributors"), 56, 392);
    addTextLine(panel, "Label2", QStringLiteral("Made by the Quor project, version %1").arg(QLatin1String(quor::kVersion)),
                192, 408);
    // What an installed Quor has: its manual page, and the project's page.
    const QString homePage = QString::fromLatin1(quor::kHomePage);
    QLabel *contact = addTextLine(panel, "Label3",
                                  QStringLiteral("Help: man quor \u00b7 <a href=\"%1\">%1</a>").arg(homePage),
                                  136, 424);
    // Rich text makes the anchor a link rather than literal markup, and external links open in the
    // desktop's browser. The label is sized again because the format changes how much room its
    // text takes.
    contact->setTextFormat(Qt::RichText);
    contact->setOpenExternalLinks(true);
    contact->adjustSize();

    auto *exitButton = new QPushButton(QStringLiteral("Exit."), panel);
    exitButton->setObjectName(QStringLiteral("Button1"));
    exitButton->setGeometry(208, 448, 75, 25);
    // Hides rather than closes, keeping the window alive for the next show.
    connect(exitButton, &QPushButton::clicked, this, &QWidget::hide);
}
