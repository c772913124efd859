#pragma once

#include "controls.h"

#include <QString>
#include <QWidget>

#include <stdexcept>
#include <string>

// The editor widget of one control of quor::kControls, found under `root`
// by its objectName. Throws when it is missing.
template <typename Widget>
Widget &controlWidget(QWidget &root, const quor::ControlSpec &control)
{
    const QString name = QString::fromLatin1(control.objectName.data(), static_cast<qsizetype>(control.objectName.size()));
    auto *widget = root.findChild<Widget *>(name);
    if (!widget)
        throw std::logic_error("the editor has no widget " + std::string(control.objectName));
    return *widget;
}
