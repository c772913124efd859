#pragma once

#include "preset_dialog_host.h"

#include <QString>
#include <QWidget>

#include <filesystem>

class PresetFileList;
class PresetFolderList;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The preset window: pick a drive, a folder and a ".bdf" file, or type a
// name, then load and play that preset or save the current controls under
// the name. Modeless and always on top; created hidden and kept until exit.
// Names are resolved against the folder the lists show, so the process's
// working directory is never touched.
class PresetDialog : public QWidget {
    Q_OBJECT

public:
    explicit PresetDialog(PresetDialogHost &host, QWidget *parent = nullptr);

    // Set the captions and show the dialog; the host sets its own mode.
    void showForLoad();
    void showForSave();

    // Bare name of the preset last picked in the file list or last saved.
    const QString &presetName() const { return presetName_; }

private slots:
    void onDriveChosen();
    void onFolderOpened();
    void onFileSelected();
    void onLoadOrSave();
    void cancel();

private:
    void showStartFolder();
    void createControls();
    void fillDrives();
    void showWithCaptions(const QString &caption, const QString &buttonCaption);
    void loadPreset();
    void savePreset();
    std::filesystem::path resolved(const QString &name) const;

    PresetDialogHost &host_;
    QString presetName_;

    QComboBox *drives_ = nullptr;
    PresetFolderList *folders_ = nullptr;
    PresetFileList *files_ = nullptr;
    QLineEdit *name_ = nullptr;
    QPushButton *loadOrSave_ = nullptr;
    QPushButton *cancel_ = nullptr;
    QLabel *folderLabel_ = nullptr;
};
