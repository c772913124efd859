/*
 * Builds the editor's fixed-geometry window by hand. Every widget is created with its parent,
 * object name and rectangle through place, so the bindings and controlWidget can later find the
 * controls of quor::kControls by objectName. The table's sliders and up-downs take their name,
 * range and start from quor::controlSpec, and its switches take their name from it; fields,
 * buttons, panels and captions are named here. buildEditorControls creates the group boxes first,
 * then panels and controls, then the captions, and returns in EditorControls only the widgets the
 * window itself uses.
 */
#include "editor_controls.h"

#include "controls.h"
#include "legacy_font.h"
#include "level_meter_bar.h"
#include "playback_controls.h"
#include "spin_button.h"
#include "up_down.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include <initializer_list>

namespace {

// Sets both the objectName used for lookups and the absolute geometry, and returns the pointer
// with its concrete type so callers can go on configuring it.
template <typename Widget>
Widget *place(Widget *widget, const QString &name, QRect geometry)
{
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

// Overload for literal names, read as Latin-1.
template <typename Widget>
Widget *place(Widget *widget, const char *name, QRect geometry)
{
    return place(widget, QString::fromLatin1(name), geometry);
}

QGroupBox *makeGroupBox(QWidget *parent, const char *name, const char *title, QRect geometry)
{
    return place(new QGroupBox(QString::fromLatin1(title), parent), name, geometry);
}

// A raised panel; the two bars around the waveform are filled with the
// highlight colour.
QLabel *makePanel(QWidget *parent, const char *name, QRect geometry, bool highlighted = false)
{
    auto *panel = place(new QLabel(parent), name, geometry);
    // With auto-fill the label paints its own Window colour, which the highlighted branch replaces
    // by the palette's Highlight colour and gives a two-pixel frame.
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setAlignment(Qt::AlignCenter);
    panel->setAutoFillBackground(true);
    if (highlighted) {
        panel->setLineWidth(2);
        QPalette colours = panel->palette();
        colours.setColor(QPalette::Window, colours.color(QPalette::Highlight));
        panel->setPalette(colours);
    }
    return panel;
}

// Converts the table's name exactly as controlWidget does, so the name set here matches the one
// the bindings search for.
QString objectNameOf(quor::ControlId id)
{
    const std::string_view name = quor::controlSpec(id).objectName;
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// A control's slider with the range and start position of its row in the
// table. Vertical sliders have their minimum at the top, and the arrow keys
// and wheel move the thumb the way they point.
void placeSlider(QWidget *parent, quor::ControlId id, QRect geometry, Qt::Orientation orientation)
{
    const quor::ControlSpec &control = quor::controlSpec(id);
    auto *slider = place(new QSlider(orientation, parent), objectNameOf(id), geometry);
    // Range first: QSlider clamps setValue to its current range, 0 to 99 by default, so a start
    // outside it would otherwise be lost.
    slider->setRange(control.range.min, control.range.max);
    slider->setValue(control.start);
    slider->setTickPosition(QSlider::NoTicks);
    if (orientation == Qt::Vertical) {
        slider->setInvertedAppearance(true);
        slider->setInvertedControls(true);
    }
}

void placeUpDown(QWidget *parent, quor::ControlId id, QRect geometry)
{
    const quor::ControlSpec &control = quor::controlSpec(id);
    place(new UpDown(control.range, control.start, parent), objectNameOf(id), geometry);
}

// Captions a size below the window's font, so they fit beside this style's
// wider indicator.
QCheckBox *makeCheckBox(QWidget *parent, const QString &name, const char *text, QRect geometry)
{
    auto *box = place(new QCheckBox(QString::fromLatin1(text), parent), name, geometry);
    box->setFont(legacyFont(LegacyFace::MsSansSerif, 7));
    return box;
}

// A control's switch; switches start off.
void placeSwitch(QWidget *parent, quor::ControlId id, const char *text, QRect geometry)
{
    // The pointer is not kept, because the bindings find the box by objectName.
    makeCheckBox(parent, objectNameOf(id), text, geometry);
}

QLineEdit *makeNumberField(QWidget *parent, const char *name, QRect geometry)
{
    auto *field = place(new QLineEdit(parent), name, geometry);
    // Read-only, so the field only shows text set from code.
    field->setReadOnly(true);
    field->setFrame(false);
    return field;
}

QPushButton *makeButton(QWidget *parent, const char *name, const char *text, QRect geometry)
{
    return place(new QPushButton(QString::fromLatin1(text), parent), name, geometry);
}

// Where addLabels puts one caption: the widget it belongs to and its top-left corner in that
// widget's coordinates.
struct Caption {
    QWidget *parent;
    const char *text;
    int x;
    int y;
};

void addLabels(std::initializer_list<Caption> captions, const QFont &font, const QColor &colour = QColor())
{
    for (const Caption &caption : captions) {
        auto *label = new QLabel(QString::fromLatin1(caption.text), caption.parent);
        label->setFont(font);
        // The default colour argument is an invalid QColor, which leaves the palette's own text
        // colour.
        if (colour.isValid()) {
            QPalette colours = label->palette();
            colours.setColor(QPalette::WindowText, colour);
            label->setPalette(colours);
        }
        // No size is given, so the label is first fitted to its text in this font.
        label->adjustSize();
        label->move(caption.x, caption.y);
        // Labels lie under every control, as painted captions do.
        label->lower();
    }
}

} // namespace

EditorControls buildEditorControls(QWidget *client)
{
    using quor::ControlId;
    EditorControls c;

    // Boxes first: the window's own controls placed over a box must stack
    // above it, and later siblings stack higher.
    auto *parameters = makeGroupBox(client, "GroupBox1", "Paramters", {0, 136, 177, 137});
    auto *controls = makeGroupBox(client, "GroupBox2", "Controls", {184, 136, 129, 73});
    auto *effects = makeGroupBox(client, "GroupBox3", "Effects", {184, 216, 129, 233});
    auto *startEffect = makeGroupBox(effects, "GroupBox6", "Start Effect", {8, 96, 113, 97});
    auto *oscillators = makeGroupBox(client, "GroupBox5", "Oscillators", {0, 280, 177, 169});
    auto *envelope = makeGroupBox(client, "GroupBox4", "Oscillator1 Frequency Controls", {352, 280, 321, 169});

    // The title bar spans the client's width; its white text goes on the palette after makePanel
    // has filled the background with Highlight.
    c.title = makePanel(client, "Panel1", {0, 0, 689, 17}, true);
    c.title->setText(QStringLiteral("ZODADODA WAVEFORM"));
    c.title->setFont(legacyFont(LegacyFace::Verdana, 8));
    QPalette titleColours = c.title->palette();
    titleColours.setColor(QPalette::WindowText, Qt::white);
    c.title->setPalette(titleColours);
    makePanel(client, "Panel2", {0, 120, 689, 17}, true);
    // The remaining panels are plain raised bars only a few pixels wide or high.
    makePanel(client, "Panel3", {344, 136, 335, 9});
    makePanel(client, "Panel6", {336, 144, 9, 297});
    makePanel(client, "Panel7", {680, 144, 9, 297});
    makePanel(oscillators, "Panel4", {72, 16, 3, 153});

    // "Paramters": DC offset and gain.
    c.play = makeButton(client, "Button1", "Play", {200, 159, 97, 20});
    // Parented to the client, not the box, so the rectangle is in window coordinates; it falls
    // inside the box's area, which starts at (0, 136).
    placeSlider(client, ControlId::dcOffset, {16, 168, 17, 65}, Qt::Vertical);
    placeSlider(client, ControlId::gain, {120, 168, 17, 73}, Qt::Vertical);
    c.numbers.dcOffset = makeNumberField(client, "Edit5", {8, 240, 49, 19});
    // Widgets parented to the box use its coordinates: Edit4 at (120, 112) in the box lands at
    // (120, 248) in the window.
    c.numbers.gain = makeNumberField(parameters, "Edit4", {120, 112, 25, 19});
    c.resetDcOffset = makeButton(parameters, "Button2", "Reset DC Offset", {40, 72, 73, 25});
    c.resetDcOffset->setFont(legacyFont(LegacyFace::MsSansSerif, 6, true));
    placeSwitch(parameters, ControlId::doubleGain, "X2", {136, 64, 33, 17});

    // "Controls" and "Effects".
    c.autoLoop = makeCheckBox(controls, QStringLiteral("CheckBox7"), "AutoLoop", {32, 48, 81, 17});
    placeSwitch(effects, ControlId::pitchEcho, "PITCH ECHO", {24, 24, 81, 17});
    placeSwitch(effects, ControlId::lowPass, "LOW PASS FILTER", {24, 48, 97, 17});
    placeSwitch(effects, ControlId::reverse, "REVEARSE", {24, 72, 81, 17});
    // Parented to Effects but placed inside the Start Effect box's band (y 96 to 192 in Effects);
    // being created later, it stacks above that box.
    placeSwitch(effects, ControlId::startClick, "Enabled", {32, 109, 81, 17});
    placeUpDown(effects, ControlId::clickAmount, {16, 136, 13, 19});
    c.numbers.clickAmount = makeNumberField(effects, "Edit6", {32, 136, 41, 17});
    placeUpDown(startEffect, ControlId::clickDecay, {8, 72, 13, 17});
    c.numbers.clickDecay = makeNumberField(startEffect, "Edit7", {24, 72, 41, 17});

    c.levelMeter = place(new LevelMeterBar(quor::PlaybackControls::kMeterMax, client), "ProgressBar1",
                         {318, 144, 13, 297});

    // "Oscillators": the first is always on.
    auto *oscillator1 = makeCheckBox(oscillators, QStringLiteral("CheckBox4"), "Oscillator1", {8, 24, 65, 17});
    // Disabling keeps the user from clearing the check set above.
    oscillator1->setChecked(true);
    oscillator1->setEnabled(false);
    placeSwitch(oscillators, ControlId::osc2On, "Oscillator2 On", {96, 24, 78, 17});
    placeSlider(oscillators, ControlId::phase, {32, 64, 14, 78}, Qt::Vertical);
    // Sits just left of the phase slider: x 16 to 30, against the slider's 32 to 45.
    c.phaseNudge = place(new SpinButton(oscillators), "CSpinButton1", {16, 71, 15, 65});
    placeSlider(oscillators, ControlId::osc2Interval, {96, 64, 17, 81}, Qt::Vertical);
    placeSlider(oscillators, ControlId::osc2Mix, {136, 80, 17, 65}, Qt::Vertical);
    c.numbers.phase = makeNumberField(oscillators, "Edit1", {24, 144, 33, 19});
    c.numbers.osc2Interval = makeNumberField(oscillators, "Edit2", {91, 144, 25, 19});
    c.numbers.osc2Mix = makeNumberField(oscillators, "Edit3", {128, 144, 33, 19});

    // The pitch envelope: position sliders above, fall sliders below.
    placeSlider(client, ControlId::startSegmentEnd, {360, 320, 89, 17}, Qt::Horizontal);
    placeSlider(client, ControlId::middleSegmentEnd, {464, 320, 89, 17}, Qt::Horizontal);
    placeSlider(client, ControlId::endSegmentEnd, {568, 320, 89, 17}, Qt::Horizontal);
    placeSlider(client, ControlId::startPitch, {400, 360, 25, 81}, Qt::Vertical);
    placeSlider(client, ControlId::middleFall, {504, 360, 25, 81}, Qt::Vertical);
    placeSlider(client, ControlId::endFall, {608, 360, 25, 81}, Qt::Vertical);
    // Tune, in the free strip between the graph's box and the right-hand bar,
    // its cents below it. Unlike the older sliders, up is higher: the top is
    // four octaves up. A semitone a page, a cent an arrow press.
    placeSlider(client, ControlId::tune, {662, 148, 17, 112}, Qt::Vertical);
    // The slider was just placed under client with this name, so the lookup finds it; these two
    // lines undo the inverted flags placeSlider set.
    auto *tune = client->findChild<QSlider *>(objectNameOf(ControlId::tune));
    tune->setInvertedAppearance(false);
    tune->setInvertedControls(false);
    // The arrow's single step is left at QSlider's default of 1.
    tune->setPageStep(100);
    tune->setToolTip(QStringLiteral("Tune, in cents: the whole pitch curve up or down, four octaves each way"));
    // The field sits below the slider: the slider ends at y 148 + 112 = 260, and the field starts
    // at 263.
    c.numbers.tune = makeNumberField(client, "TuneEdit", {626, 263, 53, 16});
    c.numbers.tune->setAlignment(Qt::AlignRight);

    // These two fonts serve several caption groups; the other fonts are built inline for a single
    // call.
    const QFont labelFont = legacyFont(LegacyFace::MsSansSerif, 7);
    const QFont scaleFont = legacyFont(LegacyFace::MsSerif, 7);
    // Each call gives all its captions one font; for example "GAIN" is placed at (128, 16) inside
    // the Paramters box.
    addLabels({{parameters, "DC Offset", 8, 16},
               {parameters, "GAIN", 128, 16},
               {startEffect, "Amount", 72, 42},
               {startEffect, "Decay", 72, 70},
               {startEffect, "Rate", 72, 80},
               {oscillators, "Phase", 24, 48},
               {oscillators, "Oscillator2 Freq", 80, 48},
               {oscillators, "Osc2 Mix", 120, 64}},
              labelFont);
    addLabels({{parameters, " No Offset", 32, 59}}, legacyFont(LegacyFace::MsSerif, 6));
    addLabels({{parameters, "%", 144, 112},
               {oscillators, "Max", 152, 80},
               {oscillators, "Min", 152, 128},
               {oscillators, "%", 161, 144},
               {envelope, "Max", 72, 88},
               {envelope, "Max", 176, 88},
               {envelope, "Max", 280, 88},
               {envelope, "Min", 72, 144},
               {envelope, "Min", 176, 144},
               {envelope, "Min", 280, 144},
               {client, "Higher", 344, 168},
               {client, "Lower", 344, 248},
               {client, "Time -->>", 480, 264}},
              scaleFont);
    addLabels({{envelope, "Position", 16, 24},
               {envelope, "Position", 128, 24},
               {envelope, "Position", 224, 24},
               {envelope, "Start Freq", 16, 64},
               {envelope, "Middle Freq", 120, 64},
               {envelope, "End Freq", 232, 64}},
              legacyFont(LegacyFace::Courier, 8));
    addLabels({{client, "Tune", 600, 264}}, labelFont);
    // Only this caption takes a colour, through the palette branch of addLabels.
    addLabels({{client, "Freq-Envelope", 487, 148}}, legacyFont(LegacyFace::MsSansSerif, 8, true), Qt::blue);
    // The struct holds plain pointers; the widgets themselves belong to their Qt parents under
    // client.
    return c;
}
