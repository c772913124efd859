#include "preset_dialog.h"

#include "legacy_font.h"
#include "preset_drives.h"
#include "preset_file_list.h"
#include "preset_folder_list.h"
#include "preset_save_name.h"
#include "quor_application.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kPresetMask = QStringLiteral("*.bdf");

} // namespace

PresetDialog::PresetDialog(PresetDialogHost &host, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), host_(host)
{
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(QStringLiteral("Open QUOR Preset"));
    setFont(legacyFont(LegacyFace::MsSansSerif, 8));
    // Outer 377 x 302 at 306, 181 on the old desktop; its frame took 8 x 27 of that.
    move(306, 181);
    resize(369, 275);
    createControls();
    fillDrives();

    // Connected only now: filling the drive list is no drive change.
    connect(drives_, &QComboBox::currentIndexChanged, this, reportingErrors([this] { onDriveChosen(); }));
    connect(folders_, &PresetFolderList::folderOpened, this, &PresetDialog::onFolderOpened);
    connect(files_, &PresetFileList::changed, this, &PresetDialog::onFileSelected);
    // Loading plays the sound, and the player may fail to open.
    connect(files_, &QListWidget::itemDoubleClicked, this, reportingErrors([this] { onLoadOrSave(); }));
    connect(loadOrSave_, &QPushButton::clicked, this, reportingErrors([this] { onLoadOrSave(); }));
    connect(cancel_, &QPushButton::clicked, this, &PresetDialog::cancel);
    showStartFolder();
}

void PresetDialog::createControls()
{
    auto *box = new QGroupBox(this);
    box->setGeometry(0, 0, 369, 255);

    // Created first so that the folder list lies above it.
    folderLabel_ = new QLabel(box);
    folderLabel_->setObjectName(QStringLiteral("Label1"));
    folderLabel_->move(8, 192);

    drives_ = new QComboBox(box);
    drives_->setObjectName(QStringLiteral("DriveComboBox1"));
    drives_->setGeometry(8, 16, 193, 19);

    // The lists keep the dialog's sans face.
    folders_ = new PresetFolderList(box);
    folders_->setObjectName(QStringLiteral("DirectoryListBox1"));
    folders_->setGeometry(8, 40, 193, 169);

    files_ = new PresetFileList(kPresetMask, box);
    files_->setObjectName(QStringLiteral("FileListBox1"));
    files_->setGeometry(208, 16, 153, 193);

    name_ = new QLineEdit(kPresetMask, box);
    name_->setObjectName(QStringLiteral("Edit1"));
    name_->setGeometry(8, 216, 193, 21);

    const QFont bold = legacyFont(LegacyFace::MsSansSerif, 8, true);
    loadOrSave_ = new QPushButton(box);
    loadOrSave_->setObjectName(QStringLiteral("Button1"));
    loadOrSave_->setGeometry(208, 216, 75, 25);
    loadOrSave_->setFont(bold);

    cancel_ = new QPushButton(QStringLiteral("Cancel"), box);
    cancel_->setObjectName(QStringLiteral("Button2"));
    cancel_->setGeometry(288, 216, 75, 25);
    cancel_->setFont(bold);
}

void PresetDialog::fillDrives()
{
    const QList<PresetDrive> drives = presetDrives();
    for (const PresetDrive &drive : drives)
        drives_->addItem(drive.label, drive.root);
    drives_->setCurrentIndex(int(driveIndexOf(drives, QDir::currentPath())));
}

void PresetDialog::showStartFolder()
{
    folders_->setDirectory(QDir::current());
    files_->setDirectory(folders_->directory());
}

void PresetDialog::showForLoad()
{
    showWithCaptions(QStringLiteral("Load Preset"), QStringLiteral("Load"));
}

void PresetDialog::showForSave()
{
    showWithCaptions(QStringLiteral("Save Preset"), QStringLiteral("Save"));
}

void PresetDialog::showWithCaptions(const QString &caption, const QString &buttonCaption)
{
    setWindowTitle(caption);
    loadOrSave_->setText(buttonCaption);
    show();
    raise();
    activateWindow();
}

void PresetDialog::onDriveChosen()
{
    // Throws when the drive cannot be entered; both lists then keep the old folder.
    folders_->setDirectory(QDir(drives_->currentData().toString()));
    files_->setDirectory(folders_->directory());
}

void PresetDialog::onFolderOpened()
{
    files_->setDirectory(folders_->directory());
}

void PresetDialog::onFileSelected()
{
    const QString name = files_->selectedName();
    if (name.isEmpty()) {
        // With nothing selected the edit offers the mask again.
        name_->setText(files_->mask());
        return;
    }
    name_->setText(name);
    presetName_ = name_->text();
}

void PresetDialog::onLoadOrSave()
{
    switch (host_.presetMode()) {
    case kPresetModeLoad:
        loadPreset();
        break;
    case kPresetModeSave:
        savePreset();
        break;
    default:
        break;
    }
}

void PresetDialog::cancel()
{
    hide();
}

void PresetDialog::loadPreset()
{
    // On failure the dialog stays open so that the host's error text is seen.
    if (host_.loadPreset(resolved(presetName_)))
        hide();
}

void PresetDialog::savePreset()
{
    const QString typed = name_->text();
    if (isWildcardName(typed)) {
        host_.reportSaveError();
        return;
    }
    presetName_ = presetSaveName(typed);
    if (!host_.savePreset(resolved(presetName_)))
        return;
    hide();
    files_->reread(); // the new preset shows at once
}

std::filesystem::path PresetDialog::resolved(const QString &name) const
{
    // No name picked yet: no path, so the read fails instead of opening the folder itself.
    if (name.isEmpty())
        return {};
    return QFile::encodeName(files_->directory().filePath(name)).toStdString();
}
