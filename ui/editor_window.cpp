/*
 * Builds the editor's main window: a fixed-size canvas as the central widget carrying the controls
 * from buildEditorControls, a File and a Help menu, and handlers for the controls. Most handlers
 * turn a control's position into a voice parameter of the engine and show it in that control's
 * number field. The pitch-envelope handlers instead recompute the frequency tables through
 * calcfreq and redraw the envelope graph. In the constructor the controls exist before the menu
 * and connections, and FormCreate pushes every initial position through the handlers before the
 * preset dialog and info windows are made. A few handlers couple controls: Oscillator2 resets the
 * gain, and the start-click and low-pass boxes pull each other.
 */
#include "editor_window.h"

#include "display_text.h"
#include "editor_canvas.h"
#include "legacy_font.h"
#include "pitch_tables.h"
#include "quor_application.h"
#include "sdl_wav_player.h"
#include "spin_button.h"
#include "up_down.h"
#include "voice_parameters.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace {
// The client area is fixed at 689 by 449 pixels; the window's size follows from it through the
// layout constraint below.
constexpr int kClientWidth = 689;
constexpr int kClientHeight = 449;
// The gain slider position CheckBox5Click sets when the second oscillator is switched on;
// switching it off sets 0.
constexpr int kHalfGainPosition = 16000; // room for the second oscillator

// Long numbers overflow their narrow fields: show where they begin.
void showNumber(QLineEdit *field, const QString &text)
{
    field->setText(text);
    // setText leaves the cursor at the end, which in a narrow field hides the start of the number.
    field->setCursorPosition(0);
}
} // namespace

// A null player is replaced by an SdlWavPlayer. The meter gets the player, the engine's wave
// buffer and the playback controls, and reports player errors through the application.
EditorWindow::EditorWindow(std::unique_ptr<quor::MediaPlayer> player, QWidget *parent)
    : QMainWindow(parent), canvas_(new EditorCanvas(engine_, this)),
      MediaPlayer1(player ? std::move(player) : std::make_unique<quor::SdlWavPlayer>()), playbackControls_(ui_),
      meter_(*MediaPlayer1, engine_.wavebuf, playbackControls_,
             [](const quor::PlayerError &error) { QuorApplication::reportError(QString::fromUtf8(error.what())); }),
      Timer1(new QTimer(this)), idleTask_(new QTimer(this))
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("QUOR ZODADODA V2.0"));
    move(207, 117);

    // The controls take the window's font; the menu keeps the desktop's.
    canvas_->setFont(legacyFont(LegacyFace::MsSansSerif, 8, true));
    canvas_->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(canvas_);
    // SetFixedSize holds the window at the size its layout needs, so the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // The controls must exist before connectControls and FormCreate, which use the ui_ pointers.
    ui_ = buildEditorControls(canvas_);
    buildMenu();
    connectControls();
    startPlaybackTimers();
    FormCreate();
    createPresetDialog();
    createInfoWindows();
}

void EditorWindow::buildMenu()
{
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    QMenu *file = menuBar()->addMenu(QStringLiteral("File"));
    // Each command gets a window-wide shortcut; Exit and the Help commands get an empty key
    // sequence, so they have none.
    addMenuCommand(file, "LoadPreset1", "Load Preset", Qt::Key_F1, &EditorWindow::LoadPreset1Click);
    addMenuCommand(file, "SavePreset1", "Save Preset", Qt::Key_F2, &EditorWindow::SavePreset1Click);
    addMenuCommand(file, "Save2", "Save to Wav", Qt::Key_F3, &EditorWindow::Save2Click);
    addMenuCommand(file, "Exit1", "Exit ", {}, &EditorWindow::Exit1Click);
    QMenu *help = menuBar()->addMenu(QStringLiteral("Help"));
    addMenuCommand(help, "Contents1", "Contents", {}, &EditorWindow::Contents1Click);
    addMenuCommand(help, "About2", "About", {}, &EditorWindow::About2Click);
}

void EditorWindow::addMenuCommand(QMenu *menu, const char *name, const char *text, const QKeySequence &shortcut,
                                  void (EditorWindow::*handler)())
{
    QAction *action = menu->addAction(QString::fromLatin1(text));
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    // Held by the window too, so the shortcut works whichever control has
    // the focus and the control never sees the key.
    addAction(action);
    connect(action, &QAction::triggered, this, handler);
}

void EditorWindow::connectControls()
{
    // valueChanged also fires for setValue from code, but only when the value actually changes.
    const std::pair<QSlider *, void (EditorWindow::*)()> sliders[] = {
        {ui_.TrackBar1, &EditorWindow::TrackBar1Change},   {ui_.TrackBar2, &EditorWindow::TrackBar2Change},
        {ui_.TrackBar3, &EditorWindow::TrackBar3Change},   {ui_.TrackBar4, &EditorWindow::TrackBar4Change},
        {ui_.TrackBar5, &EditorWindow::TrackBar5Change},   {ui_.TrackBar6, &EditorWindow::TrackBar6Change},
        {ui_.TrackBar7, &EditorWindow::TrackBar7Change},   {ui_.TrackBar8, &EditorWindow::TrackBar8Change},
        {ui_.TrackBar9, &EditorWindow::TrackBar9Change},   {ui_.TrackBar10, &EditorWindow::TrackBar10Change},
        {ui_.TrackBar11, &EditorWindow::TrackBar11Change},
    };
    for (const auto &[slider, handler] : sliders)
        connect(slider, &QSlider::valueChanged, this, handler);

    connect(ui_.UpDown1, &UpDown::clicked, this, &EditorWindow::UpDown1Click);
    connect(ui_.UpDown2, &UpDown::clicked, this, &EditorWindow::UpDown2Click);
    // toggled, not clicked: a state set from code raises the handler too,
    // which the couplings between the boxes rely on.
    connect(ui_.CheckBox9, &QCheckBox::toggled, this, &EditorWindow::CheckBox9Click);
    connect(ui_.CheckBox5, &QCheckBox::toggled, this, &EditorWindow::CheckBox5Click);
    connect(ui_.CheckBox6, &QCheckBox::toggled, this, &EditorWindow::CheckBox6Click);
    connect(ui_.CheckBox2, &QCheckBox::toggled, this, &EditorWindow::CheckBox2Click);
    // Only Play's handler is wrapped by reportingErrors.
    connect(ui_.Button1, &QPushButton::clicked, this, reportingErrors([this] { Button1Click(); }));
    connect(ui_.Button2, &QPushButton::clicked, this, &EditorWindow::Button2Click);
    connect(ui_.CSpinButton1, &SpinButton::upClick, this, &EditorWindow::CSpinButton1UpClick);
    connect(ui_.CSpinButton1, &SpinButton::downClick, this, &EditorWindow::CSpinButton1DownClick);
}

// Reads each control back into a ControlPositions: slider values, up-down positions and check-box
// states. CheckBox4 and CheckBox7 are not part of it.
quor::ControlPositions EditorWindow::currentPositions() const
{
    quor::ControlPositions p;
    p.dcOffset = ui_.TrackBar1->value();
    p.gain = ui_.TrackBar2->value();
    p.startPitch = ui_.TrackBar3->value();
    p.middleFall = ui_.TrackBar4->value();
    p.endFall = ui_.TrackBar5->value();
    p.endSegmentEnd = ui_.TrackBar6->value();
    p.middleSegmentEnd = ui_.TrackBar7->value();
    p.startSegmentEnd = ui_.TrackBar8->value();
    p.phase = ui_.TrackBar9->value();
    p.osc2Interval = ui_.TrackBar10->value();
    p.osc2Mix = ui_.TrackBar11->value();
    p.clickAmount = ui_.UpDown1->position();
    p.clickDecay = ui_.UpDown2->position();
    p.osc2On = ui_.CheckBox5->isChecked();
    p.pitchEcho = ui_.CheckBox1->isChecked();
    p.lowPass = ui_.CheckBox2->isChecked();
    p.reverse = ui_.CheckBox3->isChecked();
    p.startClick = ui_.CheckBox6->isChecked();
    p.doubleGain = ui_.CheckBox9->isChecked();
    return p;
}

void EditorWindow::FormCreate()
{
    ui_.Panel1->setText(QStringLiteral("Noname.bdf"));
    quor::VoiceParameters &p = engine_.parameters;
    // The three pitch parameters are set without their handlers, so they are in place before the
    // position handlers below call calcfreq.
    p.startfreq = quor::startFreqFor(ui_.TrackBar3->value());
    p.middleslope = quor::middleSlopeFor(ui_.TrackBar4->value());
    p.endslope = quor::endSlopeFor(ui_.TrackBar5->value());
    // The position handlers build the tables on the way; the last build has
    // every parameter.
    TrackBar9Change();
    TrackBar10Change();
    TrackBar11Change();
    TrackBar6Change();
    TrackBar7Change();
    TrackBar8Change();
    TrackBar2Change();
    TrackBar1Change();
    UpDown2Click();
    UpDown1Click();
    calcfreq();
}

// Each of these handlers maps the position to an engine parameter and shows that parameter's
// display text, not the raw position.
void EditorWindow::TrackBar1Change()
{
    engine_.parameters.dcoffset = quor::dcOffsetFor(ui_.TrackBar1->value());
    showNumber(ui_.Edit5, displayText(quor::dcOffsetDisplay(engine_.parameters.dcoffset)));
}

void EditorWindow::TrackBar2Change()
{
    // Gain depends on both the slider and X2, so CheckBox9Click reuses this handler.
    engine_.parameters.gainamp = quor::gainAmpFor(ui_.TrackBar2->value(), ui_.CheckBox9->isChecked());
    showNumber(ui_.Edit4, displayText(quor::gainDisplay(engine_.parameters.gainamp)));
}

// The pitch handlers show no number; they rebuild the envelope tables and redraw the graph.
void EditorWindow::TrackBar3Change()
{
    engine_.parameters.startfreq = quor::startFreqFor(ui_.TrackBar3->value());
    calcfreq();
}

void EditorWindow::TrackBar4Change()
{
    engine_.parameters.middleslope = quor::middleSlopeFor(ui_.TrackBar4->value());
    calcfreq();
}

void EditorWindow::TrackBar5Change()
{
    engine_.parameters.endslope = quor::endSlopeFor(ui_.TrackBar5->value());
    calcfreq();
}

void EditorWindow::TrackBar6Change()
{
    engine_.parameters.endpos = quor::endPosFor(ui_.TrackBar6->value());
    calcfreq();
}

void EditorWindow::TrackBar7Change()
{
    engine_.parameters.middlepos = quor::middlePosFor(ui_.TrackBar7->value());
    calcfreq();
}

void EditorWindow::TrackBar8Change()
{
    engine_.parameters.startpos = quor::startPosFor(ui_.TrackBar8->value());
    calcfreq();
}

void EditorWindow::TrackBar9Change()
{
    engine_.parameters.phaseoffset = quor::phaseOffsetFor(ui_.TrackBar9->value());
    showNumber(ui_.Edit1, displayText(quor::phaseDisplay(engine_.parameters.phaseoffset)));
}

// The second oscillator's table follows at the next rebuild.
void EditorWindow::TrackBar10Change()
{
    engine_.parameters.osc2offset = quor::osc2OffsetFor(ui_.TrackBar10->value());
    showNumber(ui_.Edit2, displayText(quor::osc2OffsetDisplay(engine_.parameters.osc2offset)));
}

void EditorWindow::TrackBar11Change()
{
    engine_.parameters.osc2mix = quor::osc2MixFor(ui_.TrackBar11->value());
    showNumber(ui_.Edit3, displayText(quor::osc2MixDisplay(engine_.parameters.osc2mix)));
}

void EditorWindow::UpDown1Click()
{
    engine_.parameters.clickamount = quor::clickAmountFor(ui_.UpDown1->position());
    // The click values are shown with QString::number, not through displayText.
    showNumber(ui_.Edit6, QString::number(engine_.parameters.clickamount));
}

void EditorWindow::UpDown2Click()
{
    engine_.parameters.clickdecay = quor::clickDecayFor(ui_.UpDown2->position());
    showNumber(ui_.Edit7, QString::number(engine_.parameters.clickdecay));
}

void EditorWindow::CheckBox9Click() { TrackBar2Change(); }

// The second oscillator halves the first one's level to leave it room.
void EditorWindow::CheckBox5Click()
{
    // setValue raises TrackBar2Change only when the value changes, so the explicit call keeps the
    // gain parameter and field in step even when the slider was already there.
    ui_.TrackBar2->setValue(ui_.CheckBox5->isChecked() ? kHalfGainPosition : 0);
    TrackBar2Change();
}

// The start click is only offered together with the low-pass.
void EditorWindow::CheckBox6Click()
{
    // Checking the start click checks the low-pass. CheckBox2Click then sees it checked and does
    // nothing, so the two boxes never loop.
    if (ui_.CheckBox6->isChecked())
        ui_.CheckBox2->setChecked(true);
}

void EditorWindow::CheckBox2Click()
{
    // Unchecking the low-pass unchecks the start click. CheckBox6Click then sees it unchecked and
    // leaves CheckBox2 alone.
    if (!ui_.CheckBox2->isChecked())
        ui_.CheckBox6->setChecked(false);
}

void EditorWindow::Button2Click()
{
    // The handler is called directly, as in CheckBox5Click, because setValue(0) on a slider
    // already at 0 emits nothing.
    ui_.TrackBar1->setValue(0);
    TrackBar1Change();
}

// Up moves the phase slider's thumb up, towards its minimum.
void EditorWindow::CSpinButton1UpClick()
{
    // setValue clamps to the slider's range, so a click at the minimum leaves the phase unchanged.
    ui_.TrackBar9->setValue(ui_.TrackBar9->value() - 1);
    TrackBar9Change();
}

void EditorWindow::CSpinButton1DownClick()
{
    ui_.TrackBar9->setValue(ui_.TrackBar9->value() + 1);
    TrackBar9Change();
}

void EditorWindow::calcfreq()
{
    // The graph is redrawn after the tables are rebuilt, so it shows the new ones.
    quor::calcfreq(engine_.parameters, engine_.tables);
    canvas_->updateEnvelopeGraph();
}
