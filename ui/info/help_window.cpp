/*
 * Builds the help window at a fixed size. A group box fills it and holds the manual in a read-only
 * text box with an ever-present scroll bar, above a button that hides the window rather than
 * closing it.
 */
#include "help_window.h"

#include "legacy_font.h"
#include "manual_text.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTextEdit>

HelpWindow::HelpWindow(QWidget *parent) : InfoWindow(parent)
{
    setObjectName(QStringLiteral("TForm4"));
    setWindowTitle(QStringLiteral("QUOR ZODADODA HELP "));
    setGeometry(239, 170, 459, 329);
    setFixedSize(size());
    setFont(legacyFont(LegacyFace::MsSansSerif, 8));

    auto *box = new QGroupBox(QStringLiteral("Help File"), this);
    box->setObjectName(QStringLiteral("GroupBox1"));
    box->setGeometry(rect());

    auto *manual = new QTextEdit(box);
    manual->setObjectName(QStringLiteral("RichEdit1"));
    manual->setGeometry(16, 24, 425, 265);
    // Read-only still lets the text be selected and copied.
    manual->setReadOnly(true);
    manual->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Plain text, so nothing in the manual is read as markup.
    manual->setPlainText(operationManual());

    auto *exitButton = new QPushButton(QStringLiteral("Exit Help"), box);
    exitButton->setObjectName(QStringLiteral("Button1"));
    exitButton->setGeometry(192, 296, 75, 25);
    connect(exitButton, &QPushButton::clicked, this, &QWidget::hide);
}
