#pragma once

#include <QString>

#include <functional>

class QWidget;

// The object name of the question, for whoever answers it (tests).
inline constexpr const char *kReplaceQuestionName = "ReplaceFile";

// Asks, in a modal box over `parent`, whether the existing `file` may be
// replaced. No is the default answer, and Escape or closing the box says No:
// a file is only lost on purpose. True for Yes.
bool askToReplace(QWidget *parent, const QString &file);

// Whatever asks it: askToReplace, or a test's answer.
using ReplaceQuestion = std::function<bool(QWidget *parent, const QString &file)>;
