#pragma once

#include "replace_question.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

// Answers every "Replace?" box that comes up while it lives, as `replace`
// says, and notes what each one asked. A box the test did not expect is
// answered too (No, unless told otherwise), so it fails the test instead of
// hanging it.
class ReplaceQuestionAnswerer {
public:
    struct Asked {
        QString title;
        QString text;
        QWidget *parent = nullptr;
        bool noByDefault = false;
    };

    explicit ReplaceQuestionAnswerer(bool replace = false) : replace(replace)
    {
        watch_.setInterval(5);
        QObject::connect(&watch_, &QTimer::timeout, [this] { answerIfAsked(); });
        watch_.start();
    }

    bool replace;
    QList<Asked> asked;

private:
    void answerIfAsked()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box->objectName() != QLatin1String(kReplaceQuestionName) || !box->isVisible())
            return;
        asked.append({box->windowTitle(), box->text(), box->parentWidget(),
                      box->defaultButton() == box->button(QMessageBox::No)});
        box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
    }

    QTimer watch_;
};
