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
    connect(DriveComboBox1, &QComboBox::currentIndexChanged, this, reportingErrors([this] { DriveComboBox1Change(); }));
    connect(DirectoryListBox1, &PresetFolderList::folderOpened, this, &PresetDialog::DirectoryListBox1Change);
    connect(FileListBox1, &PresetFileList::changed, this, &PresetDialog::FileListBox1Change);
    // Loading plays the sound, and the player may fail to open.
    connect(FileListBox1, &QListWidget::itemDoubleClicked, this, reportingErrors([this] { Button1Click(); }));
    connect(Button1, &QPushButton::clicked, this, reportingErrors([this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, &PresetDialog::Button2Click);
    FormCreate();
}

void PresetDialog::createControls()
{
    auto *box = new QGroupBox(this);
    box->setGeometry(0, 0, 369, 255);

    // Created first so that the folder list lies above it.
    Label1 = new QLabel(box);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(8, 192);

    DriveComboBox1 = new QComboBox(box);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    DriveComboBox1->setGeometry(8, 16, 193, 19);

    // The lists keep the dialog's sans face.
    DirectoryListBox1 = new PresetFolderList(box);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    DirectoryListBox1->setGeometry(8, 40, 193, 169);

    FileListBox1 = new PresetFileList(kPresetMask, box);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    FileListBox1->setGeometry(208, 16, 153, 193);

    Edit1 = new QLineEdit(kPresetMask, box);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(8, 216, 193, 21);

    const QFont bold = legacyFont(LegacyFace::MsSansSerif, 8, true);
    Button1 = new QPushButton(box);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(208, 216, 75, 25);
    Button1->setFont(bold);

    Button2 = new QPushButton(QStringLiteral("Cancel"), box);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(288, 216, 75, 25);
    Button2->setFont(bold);
}

void PresetDialog::fillDrives()
{
    const QList<PresetDrive> drives = presetDrives();
    for (const PresetDrive &drive : drives)
        DriveComboBox1->addItem(drive.label, drive.root);
    DriveComboBox1->setCurrentIndex(int(driveIndexOf(drives, QDir::currentPath())));
}

void PresetDialog::FormCreate()
{
    DirectoryListBox1->setDirectory(QDir::current());
    FileListBox1->setDirectory(DirectoryListBox1->directory());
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
    Button1->setText(buttonCaption);
    show();
    raise();
    activateWindow();
}

void PresetDialog::DriveComboBox1Change()
{
    // Throws when the drive cannot be entered; both lists then keep the old folder.
    DirectoryListBox1->setDirectory(QDir(DriveComboBox1->currentData().toString()));
    FileListBox1->setDirectory(DirectoryListBox1->directory());
}

void PresetDialog::DirectoryListBox1Change()
{
    FileListBox1->setDirectory(DirectoryListBox1->directory());
}

void PresetDialog::FileListBox1Change()
{
    const QString name = FileListBox1->selectedName();
    if (name.isEmpty()) {
        // With nothing selected the edit offers the mask again.
        Edit1->setText(FileListBox1->mask());
        return;
    }
    Edit1->setText(name);
    presetname = Edit1->text();
}

void PresetDialog::Button1Click()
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

void PresetDialog::Button2Click()
{
    hide();
}

void PresetDialog::loadPreset()
{
    // On failure the dialog stays open so that the host's error text is seen.
    if (!host_.ReadFile(resolved(presetname)))
        return;
    host_.LoadPreset();
    hide();
    host_.calcfreq();
    host_.Button1Click();
}

void PresetDialog::savePreset()
{
    const QString typed = Edit1->text();
    if (isWildcardName(typed)) {
        host_.reportSaveError();
        return;
    }
    presetname = presetSaveName(typed);
    if (!host_.SaveFile(resolved(presetname)))
        return;
    hide();
    host_.calcfreq();
    host_.showview();
    FileListBox1->reread(); // the new preset shows at once
}

std::filesystem::path PresetDialog::resolved(const QString &name) const
{
    // No name picked yet: no path, so the read fails instead of opening the folder itself.
    if (name.isEmpty())
        return {};
    return QFile::encodeName(FileListBox1->directory().filePath(name)).toStdString();
}
