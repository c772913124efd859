#pragma once

#include <QObject>
#include <QString>

#include <stdexcept>
#include <string>

// The child called `name`; a missing or differently typed one fails the test
// with its name instead of crashing on a null pointer.
template <typename Widget>
Widget *namedChild(const QObject *parent, const char *name)
{
    auto *widget = parent->findChild<Widget *>(QString::fromLatin1(name));
    if (!widget)
        throw std::runtime_error(std::string("no child named ") + name + " of the expected kind");
    return widget;
}
