#pragma once

#include <QDir>
#include <QListWidget>

// The file list: the ordinary files of one folder whose names match a mask,
// sorted by name, each with the style's file icon. It reports every change
// of its selection the user makes, the end of every re-read, after which
// nothing is selected, and a refresh that took the selected file away.
class PresetFileList : public QListWidget {
    Q_OBJECT

public:
    explicit PresetFileList(const QString &mask, QWidget *parent = nullptr);

    const QString &mask() const { return mask_; }
    const QDir &directory() const { return directory_; }

    void setDirectory(const QDir &folder);
    void reread();
    // Brings the rows up to date with the folder, keeping the selection, the
    // current row and the scroll position of the files still there.
    void refresh();

    // Name of the selected file; empty when nothing is selected.
    QString selectedName() const;

    // Selects the file of that name, or nothing when it is not listed,
    // without reporting it: the program's choice, not the user's.
    void selectQuietly(const QString &name);

signals:
    void changed();

private:
    QStringList presetNames() const;
    QListWidgetItem *newRow(const QString &name) const;

    QString mask_;
    QDir directory_;
};
