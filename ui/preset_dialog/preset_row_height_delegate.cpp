/*
 * Sets each row's height to the value given at construction, leaving the width the styled delegate
 * computes.
 */
#include "preset_row_height_delegate.h"

PresetRowHeightDelegate::PresetRowHeightDelegate(int rowHeight, QObject *parent)
    : QStyledItemDelegate(parent), rowHeight_(rowHeight)
{
}

QSize PresetRowHeightDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(rowHeight_);
    return size;
}
