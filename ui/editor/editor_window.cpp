#include "editor_window.h"

#include "control_bindings.h"
#include "control_steps.h"
#include "desktop_sound.h"
#include "editor_canvas.h"
#include "first_input.h"
#include "legacy_font.h"
#include "number_fields.h"
#include "quor_application.h"
#include "spin_button.h"
#include "user_settings.h"
#include "voice_parameters.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>

namespace {
constexpr int kClientWidth = 689;
constexpr int kClientHeight = 449;
const QString kGeometryKey = QStringLiteral("window/geometry");
} // namespace

EditorWindow::EditorWindow(std::unique_ptr<quor::MediaPlayer> player, QWidget *parent)
    : EditorWindow(std::make_unique<DesktopSound>(std::move(player)), parent)
{
}

EditorWindow::EditorWindow(std::unique_ptr<SoundOutput> sound, QWidget *parent)
    : QMainWindow(parent), history_(controls_), canvas_(new EditorCanvas(engine_, this)), sound_(std::move(sound))
{
    // A child, so it is found among the window's objects; the window
    // deletes it before its widgets.
    sound_->setParent(this);
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("QUOR ZODADODA V2.0"));
    restorePlaceOnScreen();

    // The controls take the window's font; the menu keeps the desktop's.
    canvas_->setFont(legacyFont(LegacyFace::MsSansSerif, 8, true));
    canvas_->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(canvas_);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    ui_ = buildEditorControls(canvas_);
    sound_->attach(ui_, engine_);
    history_.followPreset(preset_);
    showPresetTitle();
    showParameters();
    rebuildPitchCurve();

    connectControls();
    buildMenu();
    addSettledPitchReadout();
    makeTuneFine();
    addPlayShortcut();
    // The sound libraries load while the hand moves to Play, not at its click.
    new FirstInput([this] { sound_->prepare(); }, this);
}

// The controls' steps go first: as the window closes, its widgets lose the
// focus, and that must not settle a step into a history already gone.
EditorWindow::~EditorWindow()
{
    // Widgets still signal as they lose the focus on their way out; nothing
    // of this window is left to answer them.
    ui_.numbers.tune->disconnect(this);
    delete controlSteps_;
}

void EditorWindow::buildMenu()
{
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    // Alt and the first letter open a menu; the "&" only underlines it.
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    addMenuCommand(file, "LoadPreset1", "Load Preset", Qt::Key_F1, &EditorWindow::showLoadPresetDialog);
    addMenuCommand(file, "SavePreset1", "Save Preset", Qt::Key_F2, &EditorWindow::showSavePresetDialog);
    addMenuCommand(file, "Save2", "Save to Wav", Qt::Key_F3, &EditorWindow::saveToWav);
    exitAction_ = addMenuCommand(file, "Exit1", "Exit ", {}, &QWidget::close);
    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    undoAction_ = addMenuCommand(edit, "Undo1", "Undo", Qt::CTRL | Qt::Key_Z, &EditorWindow::undo);
    redoAction_ = addMenuCommand(edit, "Redo1", "Redo", Qt::CTRL | Qt::SHIFT | Qt::Key_Z, &EditorWindow::redo);
    redoAction_->setShortcuts({Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y});
    followUndoHistory();
    edit->addSeparator();
    addMenuCommand(edit, "Randomize1", "Randomize", Qt::CTRL | Qt::Key_R, &EditorWindow::randomize);
    addRandomizeAmountMenu(edit);
    addRandomizeKeepsNoteItem(edit);
    edit->addSeparator();
    addMenuCommand(edit, "TuneToNearestNote1", "Tune to Nearest Note", Qt::CTRL | Qt::Key_T,
                   &EditorWindow::tuneToNearestNote);
    addMenuCommand(edit, "TuneToNote1", "Tune to Note\u2026", Qt::CTRL | Qt::SHIFT | Qt::Key_T,
                   &EditorWindow::chooseNoteToTuneTo);
    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    addMenuCommand(help, "Contents1", "Contents", {}, &EditorWindow::showHelp);
    addMenuCommand(help, "About2", "About", {}, &EditorWindow::showAbout);
}

template <typename Handler>
QAction *EditorWindow::addMenuCommand(QMenu *menu, const char *name, const char *text, const QKeySequence &shortcut,
                                      Handler handler)
{
    QAction *action = menu->addAction(QString::fromUtf8(text));
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    // Held by the window too, so the shortcut works whichever control has
    // the focus and the control never sees the key.
    addAction(action);
    connect(action, &QAction::triggered, this, handler);
    return action;
}

// F5: a key no control of the window takes for itself (Space toggles a
// focused box or button, sliders take the arrows and the page keys), in the
// row of F1 to F3, and away from F4, which closes windows with Alt.
void EditorWindow::addPlayShortcut()
{
    auto *action = new QAction(QStringLiteral("Play"), this);
    action->setObjectName(QStringLiteral("PlayShortcut"));
    action->setShortcut(Qt::Key_F5);
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    connect(action, &QAction::triggered, this, reportingErrors([this] { play(); }));
}

// Where the user last left it; the first time, or when the stored place
// cannot be read, where the window always opened.
void EditorWindow::restorePlaceOnScreen()
{
    if (!restoreGeometry(QByteArray::fromBase64(UserSettings().value(kGeometryKey).toString().toLatin1())))
        move(207, 117);
}

void EditorWindow::closeEvent(QCloseEvent *event)
{
    if (placeKept_)
        UserSettings().setValue(kGeometryKey, QString::fromLatin1(saveGeometry().toBase64()));
    QMainWindow::closeEvent(event);
}

void EditorWindow::leaveClosingToHost()
{
    exitAction_->setVisible(false);
    exitAction_->setEnabled(false);
    placeKept_ = false;
}

void EditorWindow::connectControls()
{
    bindControls(*canvas_, controls_);
    controlSteps_ = new ControlSteps(*canvas_, controls_, history_, this);
    connect(&controls_, &ControlModel::positionsChanged, this, &EditorWindow::onPositionsChanged);
    connect(canvas_, &EditorCanvas::waveformDragged, this, &EditorWindow::dragSoundOut);
    connect(ui_.play, &QPushButton::clicked, this, reportingErrors([this] { play(); }));
    connect(ui_.resetDcOffset, &QPushButton::clicked, this, &EditorWindow::resetDcOffset);
    connect(ui_.phaseNudge, &SpinButton::upClick, this, &EditorWindow::nudgePhaseUp);
    connect(ui_.phaseNudge, &SpinButton::downClick, this, &EditorWindow::nudgePhaseDown);
}

// The parameters, number fields and the settled pitch follow every move,
// once for the whole move (REVEARSE moves where the pitch settles without
// shaping the curve). Only the pitch curve's own controls redraw its graph.
void EditorWindow::onPositionsChanged(const quor::ControlPositions &before)
{
    showParameters();
    showSettledPitch();
    showWhetherSoundIsStale();
    for (const quor::ControlSpec &control : quor::kControls)
        if (control.shapesPitchCurve && before[control.id] != controls_.position(control.id)) {
            rebuildPitchCurve();
            return;
        }
}

void EditorWindow::showParameters()
{
    engine_.parameters = quor::voiceParametersFor(controls_.positions());
    showNumbers(ui_.numbers, engine_.parameters, controls_.position(quor::ControlId::tune));
}

void EditorWindow::rebuildPitchCurve() { canvas_->updateEnvelopeGraph(engine_.parameters); }

// One click, one step.
void EditorWindow::resetDcOffset()
{
    controls_.setControl(quor::ControlId::dcOffset, 0);
    controlSteps_->settlePending();
}

void EditorWindow::nudgePhaseUp() { controls_.setControl(quor::ControlId::phase, controls_.position(quor::ControlId::phase) - 1); }

void EditorWindow::nudgePhaseDown() { controls_.setControl(quor::ControlId::phase, controls_.position(quor::ControlId::phase) + 1); }
