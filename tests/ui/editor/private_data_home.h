#pragma once

#include <QByteArray>
#include <QTemporaryDir>

// While it lives, the user's data folder (where dragged sounds go) is a
// folder of the test's own.
class PrivateDataHome {
public:
    PrivateDataHome() { qputenv("XDG_DATA_HOME", folder_.path().toLocal8Bit()); }
    ~PrivateDataHome() { qputenv("XDG_DATA_HOME", previous_); }
    PrivateDataHome(const PrivateDataHome &) = delete;
    PrivateDataHome &operator=(const PrivateDataHome &) = delete;

    QString filePath(const QString &name) const { return folder_.filePath(name); }

private:
    QByteArray previous_ = qgetenv("XDG_DATA_HOME");
    QTemporaryDir folder_;
};
