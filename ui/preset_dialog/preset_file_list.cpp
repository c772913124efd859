#include "preset_file_list.h"

#include "preset_row_height_delegate.h"

#include <QFileInfo>
#include <QSignalBlocker>
#include <QStyle>

namespace {
constexpr int kRowHeight = 16;
}

PresetFileList::PresetFileList(const QString &mask, QWidget *parent) : QListWidget(parent), mask_(mask)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new PresetRowHeightDelegate(kRowHeight, this));
    connect(this, &QListWidget::itemSelectionChanged, this, &PresetFileList::changed);
}

void PresetFileList::setDirectory(const QDir &folder)
{
    directory_ = folder;
    reread();
}

void PresetFileList::reread()
{
    {
        // One report for the whole re-read, not one for the selection it drops.
        const QSignalBlocker quiet(this);
        clear();
        for (const QString &name : presetNames())
            addItem(newRow(name));
        // No row is current either: on taking the focus the view would make
        // the first one current, unselected, and the first Down would skip it.
        setCurrentIndex(QModelIndex());
    }
    emit changed();
}

// Both lists are sorted alike, so the rows that stay are in the new order
// already and only the new names need a place.
void PresetFileList::refresh()
{
    const QStringList names = presetNames();
    const QString selected = selectedName();
    const bool selectedGone = !selected.isEmpty() && !names.contains(selected);
    {
        const QSignalBlocker quiet(this);
        for (int row = count() - 1; row >= 0; --row)
            if (!names.contains(item(row)->text()))
                delete takeItem(row);
        for (int row = 0; row < names.size(); ++row)
            if (row >= count() || item(row)->text() != names[row])
                insertItem(row, newRow(names[row]));
        // As after a re-read: no neighbour of the lost row is made current.
        if (selectedGone)
            setCurrentIndex(QModelIndex());
    }
    if (selectedGone)
        emit changed();
}

// Regular files only, or links to them: a fifo, a socket, a device or a
// folder, also behind a link, is no preset. Name filters match regardless of
// letter case.
QStringList PresetFileList::presetNames() const
{
    QStringList names = directory_.entryList({mask_}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    names.removeIf([this](const QString &name) { return !QFileInfo(directory_.filePath(name)).isFile(); });
    return names;
}

QListWidgetItem *PresetFileList::newRow(const QString &name) const
{
    return new QListWidgetItem(style()->standardIcon(QStyle::SP_FileIcon), name);
}

QString PresetFileList::selectedName() const
{
    const QList<QListWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void PresetFileList::selectQuietly(const QString &name)
{
    const QSignalBlocker quiet(this);
    const QList<QListWidgetItem *> found = findItems(name, Qt::MatchExactly);
    if (found.isEmpty())
        clearSelection();
    else
        setCurrentItem(found.first());
}
