/*
 * Asks with a modal warning box whether an existing file may be replaced, for example "“kick.bdf”
 * already exists in /presets." for /presets/kick.bdf.
 */
#include "replace_question.h"

#include <QFileInfo>
#include <QMessageBox>

bool askToReplace(QWidget *parent, const QString &file)
{
    const QFileInfo info(file);
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Replace?"),
                    QStringLiteral("\u201c%1\u201d already exists in %2.\nReplace it?")
                        .arg(info.fileName(), info.absolutePath()),
                    QMessageBox::Yes | QMessageBox::No, parent);
    // Tests find the box by this name in order to answer it.
    box.setObjectName(QLatin1String(kReplaceQuestionName));
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}
