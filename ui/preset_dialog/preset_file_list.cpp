#include "preset_file_list.h"

#include "preset_row_height_delegate.h"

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
        // Without QDir::System, fifos, sockets, devices and dangling links stay out;
        // name filters match regardless of letter case.
        const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
        for (const QString &name : directory_.entryList({mask_}, QDir::Files, QDir::Name | QDir::IgnoreCase))
            addItem(new QListWidgetItem(icon, name));
        // No row is current either: on taking the focus the view would make
        // the first one current, unselected, and the first Down would skip it.
        setCurrentIndex(QModelIndex());
    }
    emit changed();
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
