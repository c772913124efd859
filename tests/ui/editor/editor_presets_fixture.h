#pragma once

#include "named_child.h"

#include "editor_window.h"
#include "fake_media_player.h"
#include "parameter_tuple.h"
#include "preset_dialog.h"
#include "preset_folder_memory.h"
#include "preset_record.h"
#include "readable_values.h"
#include "voice_parameters.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

inline Bytes presetBytes(const quor::PresetRecord &record)
{
    const auto image = quor::presetFileImage(record);
    return {image.begin(), image.end()};
}

// An editor window with a player that plays nothing, started in a fresh
// temporary folder, which its preset dialog therefore shows (no folder is
// remembered from earlier tests).
class EditorPresetsTest : public ::testing::Test {
protected:
    EditorPresetsTest()
    {
        QDir::setCurrent(folder());
        rememberPresetFolder({});
        rememberSaveFolder({});
        restartWindow();
    }

    ~EditorPresetsTest() override
    {
        window.reset();
        QDir::setCurrent(previousFolder_);
    }

    // A new window, as at program start: a zeroed preset record, the initial positions.
    void restartWindow()
    {
        window.reset();
        auto recording = std::make_unique<FakeMediaPlayer>();
        player = recording.get();
        window = std::make_unique<EditorWindow>(std::move(recording));
        window->show();
    }

    // Canonical, so that it compares equal to what the dialog resolves.
    QString folder() const { return QDir(folder_.path()).canonicalPath(); }
    std::filesystem::path inFolder(const QString &name) const
    {
        return QFile::encodeName(QDir(folder()).filePath(name)).toStdString();
    }

    void writeFile(const QString &name, std::span<const std::uint8_t> bytes) const
    {
        std::ofstream out(inFolder(name), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(out.good()) << name.toStdString();
    }

    Bytes fileBytes(const QString &name) const
    {
        std::ifstream in(inFolder(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // The editor's own controls (the dialog has an "Edit1" and a "Button1" too).
    template <typename Widget>
    Widget *control(const char *name) const
    {
        return namedChild<Widget>(window->centralWidget(), name);
    }

    template <typename Widget>
    Widget *controlWidget(const quor::ControlSpec &spec) const
    {
        return control<Widget>(std::string(spec.objectName).c_str());
    }

    template <typename Widget>
    Widget *dialogChild(const char *name) const
    {
        auto *widget = dialog()->findChild<Widget *>(QString::fromLatin1(name));
        if (!widget)
            throw std::runtime_error(std::string("no dialog control named ") + name);
        return widget;
    }

    PresetDialog *dialog() const { return window->findChild<PresetDialog *>(QStringLiteral("TForm2")); }
    QString title() const { return control<QLabel>("Panel1")->text(); }

    // A function key pressed in the editor, as the user would after clicking into it.
    void press(Qt::Key key) const
    {
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), key);
    }

    // F2, the name typed, "Save".
    void saveThroughDialog(const QString &typed) const
    {
        press(Qt::Key_F2);
        dialogChild<QLineEdit>("Edit1")->setText(typed);
        dialogChild<QPushButton>("Button1")->click();
    }

    // F1, the folder opened again (so that files written since are listed),
    // the file clicked, "Load".
    void loadThroughDialog(const QString &name) const
    {
        press(Qt::Key_F1);
        auto *folders = dialogChild<QTreeWidget>("DirectoryListBox1");
        QTest::keyClick(folders, Qt::Key_Return);
        auto *files = dialogChild<QListWidget>("FileListBox1");
        const QList<QListWidgetItem *> found = files->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString() << " is not listed";
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(found.first()).center());
        dialogChild<QPushButton>("Button1")->click();
    }

    // The controls' handlers have kept every parameter in step with the positions.
    void expectParametersFollowTheControls() const
    {
        EXPECT_EQ(parameterTuple(window->engine().parameters),
                  parameterTuple(quor::voiceParametersFor(window->currentPositions())));
    }

    std::unique_ptr<EditorWindow> window;
    FakeMediaPlayer *player = nullptr;

private:
    QString previousFolder_ = QDir::currentPath();
    QTemporaryDir folder_;
};
