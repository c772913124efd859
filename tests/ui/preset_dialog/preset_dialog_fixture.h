#pragma once

#include "preset_dialog.h"
#include "preset_folder_memory.h"
#include "recording_preset_host.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Readable QStrings in failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// A dialog created while the process's working directory is a fresh
// temporary folder, with no folder remembered from earlier tests; the old
// working directory comes back afterwards.
class PresetDialogTest : public ::testing::Test {
protected:
    PresetDialogTest()
    {
        QDir::setCurrent(startFolder());
        rememberPresetFolder({});
        rememberSaveFolder({});
        restartDialog();
    }

    ~PresetDialogTest() override
    {
        dialog.reset();
        QDir::setCurrent(previousFolder_);
    }

    // A new dialog reads the start folder afresh (as at program start).
    void restartDialog()
    {
        dialog.reset();
        dialog = std::make_unique<PresetDialog>(host);
    }

    // Canonical, so that it compares equal to what the working directory reports.
    QString startFolder() const { return QDir(folder_.path()).canonicalPath(); }

    std::filesystem::path inStartFolder(const QString &name) const
    {
        return QFile::encodeName(QDir(startFolder()).filePath(name)).toStdString();
    }

    void createFile(const QString &path) const
    {
        QFile file(QDir(startFolder()).filePath(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    }

    QListWidget *fileList() const { return dialog->findChild<QListWidget *>("FileListBox1"); }
    QTreeWidget *folderList() const { return dialog->findChild<QTreeWidget *>("DirectoryListBox1"); }
    QLineEdit *edit() const { return dialog->findChild<QLineEdit *>("Edit1"); }
    QPushButton *button1() const { return dialog->findChild<QPushButton *>("Button1"); }

    QStringList listedFiles() const
    {
        QStringList names;
        for (int row = 0; row < fileList()->count(); ++row)
            names << fileList()->item(row)->text();
        return names;
    }

    QListWidgetItem *listedFile(const QString &name) const
    {
        const QList<QListWidgetItem *> found = fileList()->findItems(name, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }

    void clickFile(const QString &name) const
    {
        QListWidgetItem *item = listedFile(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        QTest::mouseClick(fileList()->viewport(), Qt::LeftButton, {}, fileList()->visualItemRect(item).center());
    }

    void doubleClickFile(const QString &name) const
    {
        QListWidgetItem *item = listedFile(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        doubleClick(fileList(), fileList()->visualItemRect(item).center());
    }

    // What a user's double click delivers: a whole click, then the double-click press and its release.
    static void doubleClick(QAbstractItemView *view, QPoint at)
    {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
    }

    void saveAs(const QString &typed)
    {
        host.mode = kPresetModeSave;
        dialog->showForSave();
        edit()->setText(typed);
        button1()->click();
    }

    RecordingPresetHost host;
    std::unique_ptr<PresetDialog> dialog;

private:
    QString previousFolder_ = QDir::currentPath();
    QTemporaryDir folder_;
};
