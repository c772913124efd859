/*
 * Shows the chain of folders from the root down to the shown folder, each row nested under its
 * parent, with the shown folder's sub-folders beneath it. setDirectory checks that the folder can
 * be entered before replacing directory_, then rebuild recreates every row. Each row keeps its
 * absolute path under Qt::UserRole, which open and refresh read back. refresh compares the listed
 * sub-folder names with those on disk and rebuilds only when they differ. A double click reaches
 * open through reportingErrors, while Enter calls open directly.
 */
#include "preset_folder_list.h"

#include "preset_row_height_delegate.h"
#include "quor_application.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QStyle>
#include <QTreeWidgetItemIterator>

#include <stdexcept>

namespace {

constexpr int kRowHeight = 16;
constexpr int kIndentation = 10;

QTreeWidgetItem *folderItem(QTreeWidgetItem *item, const QString &path, const QIcon &icon)
{
    const QString name = QDir(path).dirName();
    item->setText(0, name.isEmpty() ? path : name); // the root has no name of its own
    item->setData(0, Qt::UserRole, path);
    item->setIcon(0, icon);
    return item;
}

} // namespace

PresetFolderList::PresetFolderList(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setIndentation(kIndentation);
    setUniformRowHeights(true);
    setItemDelegate(new PresetRowHeightDelegate(kRowHeight, this));
    connect(this, &QTreeWidget::itemDoubleClicked, this, reportingErrors([this](QTreeWidgetItem *item, int) { open(item); }));
}

void PresetFolderList::setDirectory(const QDir &folder)
{
    const QFileInfo info(folder.absolutePath());
    // Listing needs read permission and reaching entries needs execute; when either is missing,
    // directory_ and the rows stay as they were.
    if (!info.isDir() || !info.isReadable() || !info.isExecutable())
        throw std::runtime_error("Cannot enter " + info.absoluteFilePath().toStdString()
                                 + ": it is missing, not ready or not readable");
    directory_ = QDir(info.absoluteFilePath());
    rebuild();
}

void PresetFolderList::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && currentItem()) {
        open(currentItem());
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void PresetFolderList::open(QTreeWidgetItem *item)
{
    setDirectory(QDir(item->data(0, Qt::UserRole).toString()));
    emit folderOpened();
}

void PresetFolderList::rebuild()
{
    QStringList chain{directory_.absolutePath()};
    // For "/home/u/p" the chain becomes "/", "/home", "/home/u", "/home/u/p"; the loop stops at
    // the root or when cdUp fails.
    for (QDir up = directory_; !up.isRoot() && up.cdUp();)
        chain.prepend(up.absolutePath());

    clear();
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    QTreeWidgetItem *shown = folderItem(new QTreeWidgetItem(this), chain.first(), openIcon);
    for (qsizetype i = 1; i < chain.size(); ++i)
        shown = folderItem(new QTreeWidgetItem(shown), chain[i], openIcon);

    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
    for (const QString &name : subFolderNames())
        folderItem(new QTreeWidgetItem(shown), directory_.absoluteFilePath(name), closedIcon);
    // The deepest row built, the shown folder; refresh reads its children.
    shown_ = shown;

    expandAll();
    setCurrentItem(shown);
}

// Rebuilt only when the sub-folders changed, and then with the same folder
// current, so that a refresh does not disturb a user moving through the list.
void PresetFolderList::refresh()
{
    QStringList listed;
    for (int i = 0; i < shown_->childCount(); ++i)
        listed << QDir(shown_->child(i)->data(0, Qt::UserRole).toString()).dirName();
    // Both lists are sorted alike, so an added, removed or renamed sub-folder makes them differ.
    if (listed == subFolderNames())
        return;
    const QString current = currentItem() ? currentItem()->data(0, Qt::UserRole).toString() : QString();
    rebuild();
    // When the former current folder is gone, nothing matches and the shown folder set by rebuild
    // stays current.
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == current)
            setCurrentItem(*it);
}

// What opens as a folder: links to folders are folders, links to anything
// else are not.
QStringList PresetFolderList::subFolderNames() const
{
    QStringList names = directory_.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    // QFileInfo follows links, so a link to a folder stays and a link to anything else is dropped.
    names.removeIf([this](const QString &name) { return !QFileInfo(directory_.filePath(name)).isDir(); });
    return names;
}
