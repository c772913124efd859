#pragma once

class LevelMeterBar;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class SpinButton;

// The read-only fields beside the controls, named after what they show.
struct NumberFields {
    QLineEdit *phase = nullptr;        // Edit1
    QLineEdit *osc2Interval = nullptr; // Edit2
    QLineEdit *osc2Mix = nullptr;      // Edit3
    QLineEdit *gain = nullptr;         // Edit4, in percent
    QLineEdit *dcOffset = nullptr;     // Edit5
    QLineEdit *clickAmount = nullptr;  // Edit6
    QLineEdit *clickDecay = nullptr;   // Edit7
    QLineEdit *tune = nullptr;         // TuneEdit, in cents
};

// The editor's widgets that the window itself uses. The controls of
// quor::kControls are not listed: the bindings find them by objectName.
struct EditorControls {
    QLabel *title = nullptr;               // Panel1: the preset name
    QPushButton *play = nullptr;           // Button1: "Play", or "Stop" while looping
    QPushButton *resetDcOffset = nullptr;  // Button2
    SpinButton *phaseNudge = nullptr;      // CSpinButton1
    QCheckBox *autoLoop = nullptr;         // CheckBox7
    LevelMeterBar *levelMeter = nullptr;   // ProgressBar1
    NumberFields numbers;
};

// Creates every control and label of the editor on `client` at its place;
// the controls of quor::kControls take their range and start position from
// the table. Connects nothing.
EditorControls buildEditorControls(QWidget *client);
