#pragma once

#include "named_child.h"

#include "editor_window.h"
#include "export_file_dialog.h"
#include "quor_application.h"
#include "fake_media_player.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

// What the save dialog looked like when the test answered it.
struct SaveDialogSeen {
    bool shown = false;
    QWidget *parent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    QStringList nameFilters;
    QString selectedNameFilter; // as it opened
    int selectedRate = 0;
};

// A fresh, active editor window with a player that plays nothing, a folder to
// export into, settings of its own (nothing remembered yet), and the error box
// recorded instead of shown.
class MenuWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Quor's settings file and Qt's own (the file dialogs') both in a folder of the test's own.
        previousConfigHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", settingsFolder.path().toLocal8Bit());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
        openNewWindow();
        QuorApplication::setErrorReporter([this](const QString &text) { reported << text; });
    }

    // Replaces the window by one just started.
    void openNewWindow()
    {
        window.reset();
        auto fake = std::make_unique<FakeMediaPlayer>();
        player = fake.get();
        window = std::make_unique<EditorWindow>(std::move(fake));
        window->show();
        activate();
    }

    void activate()
    {
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void TearDown() override
    {
        QuorApplication::setErrorReporter({});
        qputenv("XDG_CONFIG_HOME", previousConfigHome);
    }

    template <typename Widget>
    Widget *child(const char *name) const
    {
        return namedChild<Widget>(window.get(), name);
    }

    QString path(const QString &name) const { return folder.filePath(name); }
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }

    static QByteArray contentsOf(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QByteArray currentFileImage() const
    {
        const auto image = window->engine().wavebuf.fileImage();
        return QByteArray(reinterpret_cast<const char *>(image.data()), static_cast<qsizetype>(image.size()));
    }

    void play() { QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton); }

    // "Save to Wav" by its key, as the user gives it. The dialog is answered
    // with `name` typed in the export folder, after choosing `format` when
    // given, or cancelled when `name` is empty.
    SaveDialogSeen saveToWav(const QString &name, std::optional<quor::ExportFormat> format = {})
    {
        SaveDialogSeen seen;
        activate(); // the last dialog may have kept the focus
        QTimer answer; // looks for the dialog until this call returns
        answer.setInterval(0);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            if (seen.shown) { // the answer did not close it: give up, do not hang
                dialog->reject();
                return;
            }
            auto *rates = dialog->findChild<QComboBox *>(QStringLiteral("SampleRate"));
            seen = {true, dialog->parentWidget(), dialog->windowModality(), dialog->nameFilters(),
                    dialog->selectedNameFilter(), rates ? rates->currentData().toInt() : 0};
            if (name.isEmpty()) {
                dialog->reject();
                return;
            }
            if (format) {
                dialog->selectNameFilter(exportNameFilter(format->sampleFormat));
                rates->setCurrentIndex(rates->findData(format->rate));
            }
            dialog->setDirectory(folder.path());
            auto *typed = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            typed->setText(name);
            QTest::keyClick(typed, Qt::Key_Return);
        });
        answer.start();
        QTest::keyClick(window.get(), Qt::Key_F3);
        return seen;
    }

    FakeMediaPlayer *player = nullptr; // the window's
    QStringList reported;
    QByteArray previousConfigHome;
    QTemporaryDir settingsFolder;
    QTemporaryDir folder;
    std::unique_ptr<EditorWindow> window;
};
