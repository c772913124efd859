#pragma once

#include <QDir>
#include <QListWidget>

// The file list: the ordinary files of one folder whose names match a mask,
// sorted by name, each with the style's file icon. It reports every change
// of its selection the user makes and the end of every re-read, after which
// nothing is selected.
class PresetFileList : public QListWidget {
    Q_OBJECT

public:
    explicit PresetFileList(const QString &mask, QWidget *parent = nullptr);

    const QString &mask() const { return mask_; }
    const QDir &directory() const { return directory_; }

    void setDirectory(const QDir &folder);
    void reread();

    // Name of the selected file; empty when nothing is selected.
    QString selectedName() const;

    // Selects the file of that name, or nothing when it is not listed,
    // without reporting it: the program's choice, not the user's.
    void selectQuietly(const QString &name);

signals:
    void changed();

private:
    QString mask_;
    QDir directory_;
};
