#pragma once

#include <QStyledItemDelegate>

// Gives every row of a list the same fixed height, as the dialog's lists use.
class PresetRowHeightDelegate : public QStyledItemDelegate {
public:
    PresetRowHeightDelegate(int rowHeight, QObject *parent);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    int rowHeight_;
};
