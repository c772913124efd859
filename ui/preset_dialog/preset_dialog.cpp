#include "preset_dialog.h"

#include "legacy_font.h"
#include "preset_drives.h"
#include "preset_file_list.h"
#include "preset_folder_list.h"
#include "preset_folder_memory.h"
#include "preset_save_name.h"
#include "quor_application.h"
#include "replace_question.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

#include <stdexcept>
#include <system_error>
#include <utility>

namespace {

const QString kPresetMask = QStringLiteral("*.bdf");
// Long enough to take in a batch of presets written at once, short enough
// to look immediate.
constexpr int kRefreshDelayMs = 100;
const char *const kFactoryBankReadOnly =
    "The factory presets cannot be changed. Save your preset in a folder of your own.";

} // namespace

PresetDialog::PresetDialog(PresetDialogHost &host, QWidget *parent, std::filesystem::path factoryBank)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), host_(host), factoryBank_(std::move(factoryBank)),
      folderWatcher_(new QFileSystemWatcher(this)), refreshSoon_(new QTimer(this))
{
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(QStringLiteral("Open QUOR Preset"));
    setFont(legacyFont(LegacyFace::MsSansSerif, 8));
    // Outer 377 x 302 at 306, 181 on the old desktop; its frame took 8 x 27 of that.
    move(306, 181);
    resize(369, 275);
    createControls();
    showStartFolder();
    fillDrives();

    // Connected only now: filling the drive list is no drive change.
    connect(drives_, &QComboBox::currentIndexChanged, this, reportingErrors([this] { onDriveChosen(); }));
    connect(folders_, &PresetFolderList::folderOpened, this, &PresetDialog::onFolderOpened);
    connect(files_, &PresetFileList::changed, this, &PresetDialog::onFileSelected);
    // Loading plays the sound, and the player may fail to open.
    connect(files_, &QListWidget::itemDoubleClicked, this, reportingErrors([this] { onLoadOrSave(); }));
    connect(loadOrSave_, &QPushButton::clicked, this, reportingErrors([this] { onLoadOrSave(); }));
    connect(cancel_, &QPushButton::clicked, this, &PresetDialog::cancel);

    refreshSoon_->setSingleShot(true);
    refreshSoon_->setInterval(kRefreshDelayMs);
    connect(folderWatcher_, &QFileSystemWatcher::directoryChanged, refreshSoon_, qOverload<>(&QTimer::start));
    connect(refreshSoon_, &QTimer::timeout, this, &PresetDialog::refreshLists);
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
    // Enter on a focused button presses that button, not Load or Save.
    loadOrSave_->setAutoDefault(true);

    cancel_ = new QPushButton(QStringLiteral("Cancel"), box);
    cancel_->setObjectName(QStringLiteral("Button2"));
    cancel_->setGeometry(288, 216, 75, 25);
    cancel_->setFont(bold);
    cancel_->setAutoDefault(true);
}

void PresetDialog::fillDrives()
{
    const QList<PresetDrive> drives = presetDrives(QFile::decodeName(factoryBank_.c_str()));
    for (const PresetDrive &drive : drives)
        drives_->addItem(drive.label, drive.root);
    drives_->setCurrentIndex(int(driveIndexOf(drives, folders_->directory().absolutePath())));
}

// The folder shown last, or the working directory when there is none or it
// cannot be entered any more.
void PresetDialog::showStartFolder()
{
    folders_->setDirectory(QDir::current());
    const QString remembered = rememberedPresetFolder();
    if (!remembered.isEmpty()) {
        try {
            folders_->setDirectory(QDir(remembered));
        } catch (const std::runtime_error &) {
        }
    }
    files_->setDirectory(folders_->directory());
}

void PresetDialog::showFolderOfTheLists()
{
    files_->setDirectory(folders_->directory());
    rememberPresetFolder(folders_->directory().absolutePath());
    if (isVisible())
        watchShownFolder();
}

void PresetDialog::refreshLists()
{
    folders_->refresh();
    files_->refresh();
}

void PresetDialog::watchShownFolder()
{
    stopWatching();
    folderWatcher_->addPath(folders_->directory().absolutePath());
}

void PresetDialog::stopWatching()
{
    refreshSoon_->stop();
    if (!folderWatcher_->directories().isEmpty())
        folderWatcher_->removePaths(folderWatcher_->directories());
}

void PresetDialog::showEvent(QShowEvent *event)
{
    refreshLists();
    watchShownFolder();
    QWidget::showEvent(event);
}

void PresetDialog::hideEvent(QHideEvent *event)
{
    stopWatching();
    QWidget::hideEvent(event);
}

void PresetDialog::showForLoad()
{
    showWithCaptions(QStringLiteral("Load Preset"), QStringLiteral("Load"));
    // Ready for the arrow keys at once.
    files_->setFocus();
    expectNeighbours();
}

void PresetDialog::showForSave()
{
    // Leaving Load mode settles on what is heard, as it would be saved.
    if (browsing_)
        keepBrowsedPreset();
    leaveFactoryBank();
    offerPresetName();
    showWithCaptions(QStringLiteral("Save Preset"), QStringLiteral("Save"));
    // Ready to type a new name over the old one.
    name_->setFocus();
    name_->selectAll();
}

// Nothing can be saved in the bank: Save opens in the folder of the last
// save, or at home when that is gone or there was none.
void PresetDialog::leaveFactoryBank()
{
    const auto inBank = [this](const QString &folder) {
        return quor::isInFactoryBank(QFile::encodeName(folder).toStdString(), factoryBank_);
    };
    if (!inBank(folders_->directory().absolutePath()))
        return;
    for (const QString &folder : {rememberedSaveFolder(), QDir::homePath()}) {
        if (folder.isEmpty() || inBank(folder))
            continue;
        try {
            openFolder(folder);
            return;
        } catch (const std::runtime_error &) {
        }
    }
}

// Throws when the folder cannot be entered; the lists then keep the old one.
void PresetDialog::openFolder(const QString &folder)
{
    folders_->setDirectory(QDir(folder));
    QList<PresetDrive> drives;
    for (int i = 0; i < drives_->count(); ++i)
        drives.append({drives_->itemData(i).toString(), drives_->itemText(i)});
    {
        const QSignalBlocker quiet(drives_); // the program's move, not a drive chosen
        drives_->setCurrentIndex(int(driveIndexOf(drives, folders_->directory().absolutePath())));
    }
    showFolderOfTheLists();
}

// Save offers the name the host's settings go by, which follows its undo,
// or the mask while they have none (never a file merely picked or heard); a
// name typed while the window is already saving stays.
void PresetDialog::offerPresetName()
{
    if (isVisible() && loadOrSave_->text() == QStringLiteral("Save"))
        return;
    const std::filesystem::path file = host_.presetFile();
    name_->setText(file.empty() ? files_->mask() : QFile::decodeName(file.filename().c_str()));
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
    showFolderOfTheLists();
}

void PresetDialog::onFolderOpened()
{
    showFolderOfTheLists();
}

void PresetDialog::onFileSelected()
{
    const QString name = files_->selectedName();
    const bool browse = !name.isEmpty() && host_.presetMode() == kPresetModeLoad;
    if (browse && !browsing_) {
        browsing_ = true;
        nameBeforeBrowsing_ = name_->text();
    }
    // With nothing selected the edit offers the mask again, unless it holds
    // a name to save under: a change of drive or folder keeps it.
    if (!name.isEmpty())
        name_->setText(name);
    else if (host_.presetMode() != kPresetModeSave)
        name_->setText(files_->mask());
    if (browse)
        preview(name);
    expectNeighbours();
}

// What an arrow key reaches from the selected preset (from none: the first),
// the next one down first; files that are not presets are the host's affair.
void PresetDialog::expectNeighbours()
{
    if (host_.presetMode() != kPresetModeLoad || !isVisible())
        return;
    const int row = files_->currentRow();
    std::vector<std::filesystem::path> next;
    for (const int neighbour : {row + 1, row - 1})
        if (neighbour >= 0 && neighbour < files_->count())
            next.push_back(resolved(files_->item(neighbour)->text()));
    host_.expectPreviews(next);
}

void PresetDialog::preview(const QString &name)
{
    // A file that cannot be read leaves the last one heard as the one to keep.
    const std::filesystem::path file = resolved(name);
    if (host_.previewPreset(file))
        previewed_ = file;
}

void PresetDialog::keepBrowsedPreset()
{
    host_.keepBrowsedPreset();
    browsing_ = false;
    previewed_.clear();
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

// Browsing ends where it began: the host's settings, and the box and the
// list as they were.
void PresetDialog::cancel()
{
    if (browsing_) {
        host_.restoreBeforeBrowsing();
        browsing_ = false;
        previewed_.clear();
        name_->setText(nameBeforeBrowsing_);
        files_->selectQuietly(nameBeforeBrowsing_);
    }
    hide();
}

void PresetDialog::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        reportingErrors([this] { onLoadOrSave(); })();
        break;
    case Qt::Key_Escape:
        cancel();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void PresetDialog::closeEvent(QCloseEvent *event)
{
    cancel();
    event->accept();
}

// The name in the box is the one loaded, typed or picked. The preset heard
// last is kept as it is, not loaded and played again.
void PresetDialog::loadPreset()
{
    const std::filesystem::path file = loadablePath(name_->text());
    if (browsing_ && !file.empty() && file == previewed_) {
        keepBrowsedPreset();
    } else {
        // On failure the dialog stays open so that the host's error text is seen.
        if (!host_.loadPreset(file))
            return;
        browsing_ = false;
        previewed_.clear();
    }
    hide();
}

void PresetDialog::savePreset()
{
    const QString typed = name_->text();
    if (isRefusedSaveName(typed)) {
        host_.reportSaveError();
        return;
    }
    const QString saved = presetSaveName(typed);
    const std::filesystem::path file = resolved(saved);
    if (quor::isInFactoryBank(file, factoryBank_)) {
        host_.reportSaveError();
        QuorApplication::reportError(QString::fromLatin1(kFactoryBankReadOnly));
        return;
    }
    // No keeps the window open with the name, to be changed.
    if (replacesAnotherPreset(file) && !askToReplace(this, QFile::decodeName(file.c_str())))
        return;
    if (!host_.savePreset(file))
        return;
    rememberSaveFolder(QFileInfo(QFile::decodeName(file.c_str())).absolutePath());
    hide();
    // The new preset shows at once, and stays picked so that Save again
    // writes it again.
    files_->reread();
    files_->selectQuietly(saved);
    name_->setText(saved);
}

// A file other than the one the host's settings came from or were last
// saved as, by whatever path. (A folder of that name is no preset: the save
// fails and says so.)
bool PresetDialog::replacesAnotherPreset(const std::filesystem::path &file) const
{
    std::error_code error;
    return std::filesystem::is_regular_file(file, error) &&
           !std::filesystem::equivalent(file, host_.presetFile(), error);
}

std::filesystem::path PresetDialog::resolved(const QString &name) const
{
    return QFile::encodeName(files_->directory().filePath(name)).toStdString();
}

// No path unless the name is a file's: the host's read then fails, instead
// of reading a folder, or a name with nothing behind it, as an empty preset.
std::filesystem::path PresetDialog::loadablePath(const QString &name) const
{
    if (name.isEmpty() || !QFileInfo(files_->directory().filePath(name)).isFile())
        return {};
    return resolved(name);
}
