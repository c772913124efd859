/*
 * Builds the editor's whole widget tree on the given client widget at fixed pixel geometries:
 * group boxes, raised panels, sliders, check boxes, read-only number fields, buttons, two
 * up-downs, a spin button, a level bar and static labels. Each control gets its object name. Where
 * it has a range, it also gets that range from the control specs and its starting position from a
 * default-constructed ControlPositions. Creation order sets how siblings stack, so boxes come
 * first and labels are lowered beneath everything. The returned struct only holds pointers: the Qt
 * parents own the widgets, and no signal is connected here.
 */
#include "editor_controls.h"

#include "controls.h"
#include "legacy_font.h"
#include "spin_button.h"
#include "up_down.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>

#include <initializer_list>

namespace {

// Gives a new widget its object name and geometry (x, y, width, height in its parent's
// coordinates) and returns it with its own type, so callers can go on configuring it.
template <typename Widget>
Widget *place(Widget *widget, const char *name, QRect geometry)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    return widget;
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
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setAlignment(Qt::AlignCenter);
    // Without auto-fill a label paints no background, and the highlight colour set below would not
    // show.
    panel->setAutoFillBackground(true);
    if (highlighted) {
        panel->setLineWidth(2);
        QPalette colours = panel->palette();
        colours.setColor(QPalette::Window, colours.color(QPalette::Highlight));
        panel->setPalette(colours);
    }
    return panel;
}

// Vertical sliders have their minimum at the top, and the arrow keys and
// wheel move the thumb the way they point.
QSlider *makeSlider(QWidget *parent, const char *name, QRect geometry, Qt::Orientation orientation,
                    quor::ControlRange range, int position)
{
    auto *slider = place(new QSlider(orientation, parent), name, geometry);
    // The range is set before the value, so the starting position is not clamped to the slider's
    // default range of 0 to 99.
    slider->setRange(range.min, range.max);
    slider->setValue(position);
    slider->setTickPosition(QSlider::NoTicks);
    if (orientation == Qt::Vertical) {
        // Inverted appearance puts the minimum at the top; inverted controls make Up and wheel-up
        // lower the value, which moves the thumb up as well.
        slider->setInvertedAppearance(true);
        slider->setInvertedControls(true);
    }
    return slider;
}

// Captions a size below the window's font, so they fit beside this style's
// wider indicator.
QCheckBox *makeCheckBox(QWidget *parent, const char *name, const char *text, QRect geometry)
{
    auto *box = place(new QCheckBox(QString::fromLatin1(text), parent), name, geometry);
    box->setFont(legacyFont(LegacyFace::MsSansSerif, 7));
    return box;
}

QLineEdit *makeNumberField(QWidget *parent, const char *name, QRect geometry)
{
    auto *field = place(new QLineEdit(parent), name, geometry);
    // Read-only and frameless: these fields only show the numbers the handlers write into them.
    field->setReadOnly(true);
    field->setFrame(false);
    return field;
}

QPushButton *makeButton(QWidget *parent, const char *name, const char *text, QRect geometry)
{
    return place(new QPushButton(QString::fromLatin1(text), parent), name, geometry);
}

// One static label: its parent, its text, and its top-left corner in that parent.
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
        // The default colour is invalid and leaves the palette's text colour alone.
        if (colour.isValid()) {
            QPalette colours = label->palette();
            colours.setColor(QPalette::WindowText, colour);
            label->setPalette(colours);
        }
        // No geometry is given, so the label is first sized to its text and then moved to its
        // corner.
        label->adjustSize();
        label->move(caption.x, caption.y);
        // Labels lie under every control, as painted captions do.
        label->lower();
    }
}

} // namespace

EditorControls buildEditorControls(QWidget *client)
{
    // Default-constructed positions give each ranged control its starting value.
    const quor::ControlPositions initial;
    EditorControls c;

    // Boxes first: the window's own controls placed over a box must stack
    // above it, and later siblings stack higher.
    c.GroupBox1 = makeGroupBox(client, "GroupBox1", "Paramters", {0, 136, 177, 137});
    c.GroupBox2 = makeGroupBox(client, "GroupBox2", "Controls", {184, 136, 129, 73});
    c.GroupBox3 = makeGroupBox(client, "GroupBox3", "Effects", {184, 216, 129, 233});
    // GroupBox6 is a child of GroupBox3, so its geometry is relative to that box.
    c.GroupBox6 = makeGroupBox(c.GroupBox3, "GroupBox6", "Start Effect", {8, 96, 113, 97});
    c.GroupBox5 = makeGroupBox(client, "GroupBox5", "Oscillators", {0, 280, 177, 169});
    c.GroupBox4 = makeGroupBox(client, "GroupBox4", "Oscillator1 Frequency Controls", {352, 280, 321, 169});

    c.Panel1 = makePanel(client, "Panel1", {0, 0, 689, 17}, true);
    c.Panel1->setText(QStringLiteral("ZODADODA WAVEFORM"));
    c.Panel1->setFont(legacyFont(LegacyFace::Verdana, 8));
    // The title text is drawn white over the highlight background set by makePanel.
    QPalette titleColours = c.Panel1->palette();
    titleColours.setColor(QPalette::WindowText, Qt::white);
    c.Panel1->setPalette(titleColours);
    c.Panel2 = makePanel(client, "Panel2", {0, 120, 689, 17}, true);
    c.Panel3 = makePanel(client, "Panel3", {344, 136, 335, 9});
    c.Panel6 = makePanel(client, "Panel6", {336, 144, 9, 297});
    c.Panel7 = makePanel(client, "Panel7", {680, 144, 9, 297});
    // A narrow raised panel inside the Oscillators box, in that box's coordinates.
    c.Panel4 = makePanel(c.GroupBox5, "Panel4", {72, 16, 3, 153});

    // "Paramters": DC offset and gain.
    c.Button1 = makeButton(client, "Button1", "Play", {200, 159, 97, 20});
    // TrackBar1 is a child of the client, not of GroupBox1, though it lies over that box. Its
    // geometry is therefore in client coordinates: 16,168 falls at 16,32 inside the box at 0,136.
    c.TrackBar1 = makeSlider(client, "TrackBar1", {16, 168, 17, 65}, Qt::Vertical, quor::controlSpec(quor::ControlId::dcOffset).range,
                             initial.dcOffset);
    c.TrackBar2 = makeSlider(client, "TrackBar2", {120, 168, 17, 73}, Qt::Vertical, quor::controlSpec(quor::ControlId::gain).range,
                             initial.gain);
    c.Edit5 = makeNumberField(client, "Edit5", {8, 240, 49, 19});
    // Edit4 is in GroupBox1's coordinates, so 120,112 there is 120,248 in the client.
    c.Edit4 = makeNumberField(c.GroupBox1, "Edit4", {120, 112, 25, 19});
    c.Button2 = makeButton(c.GroupBox1, "Button2", "Reset DC Offset", {40, 72, 73, 25});
    c.Button2->setFont(legacyFont(LegacyFace::MsSansSerif, 6, true));
    c.CheckBox9 = makeCheckBox(c.GroupBox1, "CheckBox9", "X2", {136, 64, 33, 17});

    // "Controls" and "Effects".
    c.CheckBox7 = makeCheckBox(c.GroupBox2, "CheckBox7", "AutoLoop", {32, 48, 81, 17});
    c.CheckBox1 = makeCheckBox(c.GroupBox3, "CheckBox1", "PITCH ECHO", {24, 24, 81, 17});
    c.CheckBox2 = makeCheckBox(c.GroupBox3, "CheckBox2", "LOW PASS FILTER", {24, 48, 97, 17});
    c.CheckBox3 = makeCheckBox(c.GroupBox3, "CheckBox3", "REVEARSE", {24, 72, 81, 17});
    c.CheckBox6 = makeCheckBox(c.GroupBox3, "CheckBox6", "Enabled", {32, 109, 81, 17});
    // UpDown takes its range and starting position in its constructor, then is placed like the
    // other widgets.
    c.UpDown1 = place(new UpDown(quor::controlSpec(quor::ControlId::clickAmount).range, initial.clickAmount, c.GroupBox3), "UpDown1", {16, 136, 13, 19});
    c.Edit6 = makeNumberField(c.GroupBox3, "Edit6", {32, 136, 41, 17});
    c.UpDown2 = place(new UpDown(quor::controlSpec(quor::ControlId::clickDecay).range, initial.clickDecay, c.GroupBox6), "UpDown2", {8, 72, 13, 17});
    c.Edit7 = makeNumberField(c.GroupBox6, "Edit7", {24, 72, 41, 17});

    // The level bar is vertical, runs from 0 to 32000, shows no text and starts empty.
    c.ProgressBar1 = place(new QProgressBar(client), "ProgressBar1", {318, 144, 13, 297});
    c.ProgressBar1->setOrientation(Qt::Vertical);
    c.ProgressBar1->setRange(0, 32000);
    c.ProgressBar1->setValue(0);
    c.ProgressBar1->setTextVisible(false);

    // "Oscillators".
    c.CheckBox4 = makeCheckBox(c.GroupBox5, "CheckBox4", "Oscillator1", {8, 24, 65, 17});
    // Oscillator1 is shown checked and disabled, so the user cannot turn it off.
    c.CheckBox4->setChecked(true);
    c.CheckBox4->setEnabled(false);
    c.CheckBox5 = makeCheckBox(c.GroupBox5, "CheckBox5", "Oscillator2 On", {96, 24, 78, 17});
    c.TrackBar9 = makeSlider(c.GroupBox5, "TrackBar9", {32, 64, 14, 78}, Qt::Vertical, quor::controlSpec(quor::ControlId::phase).range,
                             initial.phase);
    // The spin button has no range of its own; it sits beside the phase slider TrackBar9.
    c.CSpinButton1 = place(new SpinButton(c.GroupBox5), "CSpinButton1", {16, 71, 15, 65});
    c.TrackBar10 = makeSlider(c.GroupBox5, "TrackBar10", {96, 64, 17, 81}, Qt::Vertical, quor::controlSpec(quor::ControlId::osc2Interval).range,
                              initial.osc2Interval);
    c.TrackBar11 = makeSlider(c.GroupBox5, "TrackBar11", {136, 80, 17, 65}, Qt::Vertical, quor::controlSpec(quor::ControlId::osc2Mix).range,
                              initial.osc2Mix);
    c.Edit1 = makeNumberField(c.GroupBox5, "Edit1", {24, 144, 33, 19});
    c.Edit2 = makeNumberField(c.GroupBox5, "Edit2", {91, 144, 25, 19});
    c.Edit3 = makeNumberField(c.GroupBox5, "Edit3", {128, 144, 33, 19});

    // The pitch envelope: position sliders above, fall sliders below.
    c.TrackBar8 = makeSlider(client, "TrackBar8", {360, 320, 89, 17}, Qt::Horizontal, quor::controlSpec(quor::ControlId::startSegmentEnd).range,
                             initial.startSegmentEnd);
    c.TrackBar7 = makeSlider(client, "TrackBar7", {464, 320, 89, 17}, Qt::Horizontal, quor::controlSpec(quor::ControlId::middleSegmentEnd).range,
                             initial.middleSegmentEnd);
    c.TrackBar6 = makeSlider(client, "TrackBar6", {568, 320, 89, 17}, Qt::Horizontal, quor::controlSpec(quor::ControlId::endSegmentEnd).range,
                             initial.endSegmentEnd);
    c.TrackBar3 = makeSlider(client, "TrackBar3", {400, 360, 25, 81}, Qt::Vertical, quor::controlSpec(quor::ControlId::startPitch).range,
                             initial.startPitch);
    c.TrackBar4 = makeSlider(client, "TrackBar4", {504, 360, 25, 81}, Qt::Vertical, quor::controlSpec(quor::ControlId::middleFall).range,
                             initial.middleFall);
    c.TrackBar5 = makeSlider(client, "TrackBar5", {608, 360, 25, 81}, Qt::Vertical, quor::controlSpec(quor::ControlId::endFall).range,
                             initial.endFall);

    // Labels are added in groups that share a font: captions, scale marks, the envelope headings,
    // and one blue title.
    const QFont labelFont = legacyFont(LegacyFace::MsSansSerif, 7);
    const QFont scaleFont = legacyFont(LegacyFace::MsSerif, 7);
    addLabels({{c.GroupBox1, "DC Offset", 8, 16},
               {c.GroupBox1, "GAIN", 128, 16},
               {c.GroupBox6, "Amount", 72, 42},
               {c.GroupBox6, "Decay", 72, 70},
               {c.GroupBox6, "Rate", 72, 80},
               {c.GroupBox5, "Phase", 24, 48},
               {c.GroupBox5, "Oscillator2 Freq", 80, 48},
               {c.GroupBox5, "Osc2 Mix", 120, 64}},
              labelFont);
    addLabels({{c.GroupBox1, " No Offset", 32, 59}}, legacyFont(LegacyFace::MsSerif, 6));
    addLabels({{c.GroupBox1, "%", 144, 112},
               {c.GroupBox5, "Max", 152, 80},
               {c.GroupBox5, "Min", 152, 128},
               {c.GroupBox5, "%", 161, 144},
               {c.GroupBox4, "Max", 72, 88},
               {c.GroupBox4, "Max", 176, 88},
               {c.GroupBox4, "Max", 280, 88},
               {c.GroupBox4, "Min", 72, 144},
               {c.GroupBox4, "Min", 176, 144},
               {c.GroupBox4, "Min", 280, 144},
               {client, "Higher", 344, 168},
               {client, "Lower", 344, 248},
               {client, "Time -->>", 480, 264}},
              scaleFont);
    addLabels({{c.GroupBox4, "Position", 16, 24},
               {c.GroupBox4, "Position", 128, 24},
               {c.GroupBox4, "Position", 224, 24},
               {c.GroupBox4, "Start Freq", 16, 64},
               {c.GroupBox4, "Middle Freq", 120, 64},
               {c.GroupBox4, "End Freq", 232, 64}},
              legacyFont(LegacyFace::Courier, 8));
    // Only this group passes a colour, so only this label gets its own WindowText colour.
    addLabels({{client, "Freq-Envelope", 487, 148}}, legacyFont(LegacyFace::MsSansSerif, 8, true), Qt::blue);
    return c;
}
