#include "preset_file_list.h"

#include "preset_row_height_delegate.h"

#include <QSignalBlocker>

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
        addItems(directory_.entryList({mask_}, QDir::Files, QDir::Name | QDir::IgnoreCase));
    }
    emit changed();
}

QString PresetFileList::selectedName() const
{
    const QList<QListWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}
