#pragma once

#include "factory_bank.h"
#include "preset_dialog_host.h"

#include <QString>
#include <QWidget>

#include <filesystem>

class PresetFileList;
class PresetFolderList;
class QCloseEvent;
class QComboBox;
class QFileSystemWatcher;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// The preset window: pick a drive, a folder and a ".bdf" file, or type a
// name, then load and play that preset or save the current controls under
// the name in the box. In Load mode every file the user selects plays at
// once (browsing by ear); Load keeps the one heard, Cancel brings back the
// settings from before. Modeless and always on top; created hidden and kept
// until exit. Opens in the folder shown last, also after a restart; the
// lists are read anew at every showing and follow the folder while shown. Names
// are resolved against the folder the lists show, so the process's working
// directory is never touched. The factory bank is one of the drives, and
// read-only: saving into it is refused, and Save opens where the user last
// saved (or at home) instead. Saving over an existing file other than the
// host's own preset asks first.
class PresetDialog : public QWidget {
    Q_OBJECT

public:
    explicit PresetDialog(PresetDialogHost &host, QWidget *parent = nullptr,
                          std::filesystem::path factoryBank = quor::factoryBankFolder());

    // Set the captions and show the dialog; the host sets its own mode.
    void showForLoad();
    void showForSave();

protected:
    // Enter loads or saves, Escape cancels, wherever the focus is in the window.
    void keyPressEvent(QKeyEvent *event) override;
    // Closing the window from its title bar is a Cancel.
    void closeEvent(QCloseEvent *event) override;
    // The folder may have changed while the window was hidden; while shown,
    // it is watched.
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private slots:
    void onDriveChosen();
    void onFolderOpened();
    void onFileSelected();
    void onLoadOrSave();
    void cancel();

private:
    void showStartFolder();
    void leaveFactoryBank();
    void openFolder(const QString &folder);
    void offerPresetName();
    bool replacesAnotherPreset(const std::filesystem::path &file) const;
    void showFolderOfTheLists();
    void refreshLists();
    void watchShownFolder();
    void stopWatching();
    void createControls();
    void fillDrives();
    void showWithCaptions(const QString &caption, const QString &buttonCaption);
    void preview(const QString &name);
    void expectNeighbours();
    void keepBrowsedPreset();
    void loadPreset();
    void savePreset();
    std::filesystem::path resolved(const QString &name) const;
    std::filesystem::path loadablePath(const QString &name) const;

    PresetDialogHost &host_;
    const std::filesystem::path factoryBank_; // empty when the program has none

    // Browsing: since the first preview, until a keep or a cancel.
    bool browsing_ = false;
    QString nameBeforeBrowsing_;        // what the box said before it
    std::filesystem::path previewed_;   // the preset heard last; empty when none could be read

    QComboBox *drives_ = nullptr;
    PresetFolderList *folders_ = nullptr;
    PresetFileList *files_ = nullptr;
    QLineEdit *name_ = nullptr;
    QPushButton *loadOrSave_ = nullptr;
    QPushButton *cancel_ = nullptr;
    QLabel *folderLabel_ = nullptr;
    QFileSystemWatcher *folderWatcher_ = nullptr;
    QTimer *refreshSoon_ = nullptr; // one refresh for a burst of changes
};
