#pragma once

#include <QDir>
#include <QTreeWidget>

// The folder list: the shown folder's parents from the root down, the folder
// itself and its sub-folders. A double click or Enter opens a folder; a single
// click only selects it. The shown folder is the list's own and never the
// process's working directory.
class PresetFolderList : public QTreeWidget {
    Q_OBJECT

public:
    explicit PresetFolderList(QWidget *parent = nullptr);

    const QDir &directory() const { return directory_; }

    // Shows `folder`. Throws std::runtime_error, keeping the old folder, when
    // it cannot be entered (gone, not ready or not readable).
    void setDirectory(const QDir &folder);
    // Lists the shown folder's sub-folders anew, keeping the current one.
    void refresh();

signals:
    // The user opened a folder from the list.
    void folderOpened();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // Every listed folder is open for good, so no expand arrows are drawn.
    void drawBranches(QPainter *, const QRect &, const QModelIndex &) const override {}

private:
    void open(QTreeWidgetItem *item);
    void rebuild();
    QStringList subFolderNames() const;

    QDir directory_;
    QTreeWidgetItem *shown_ = nullptr; // the shown folder's row, parent of its sub-folders
};
