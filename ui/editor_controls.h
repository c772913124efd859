#pragma once

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QWidget;
class SpinButton;
class UpDown;

// The editor window's controls, named as the handlers know them. The
// window's labels are not listed: nothing reads them.
struct EditorControls {
    QLabel *Panel1 = nullptr; // title bar: the preset name
    QLabel *Panel2 = nullptr;
    QLabel *Panel3 = nullptr;
    QLabel *Panel4 = nullptr;
    QLabel *Panel6 = nullptr;
    QLabel *Panel7 = nullptr;

    QGroupBox *GroupBox1 = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QGroupBox *GroupBox3 = nullptr;
    QGroupBox *GroupBox4 = nullptr;
    QGroupBox *GroupBox5 = nullptr;
    QGroupBox *GroupBox6 = nullptr;

    QPushButton *Button1 = nullptr; // "Play"
    QPushButton *Button2 = nullptr; // "Reset DC Offset"

    QSlider *TrackBar1 = nullptr;
    QSlider *TrackBar2 = nullptr;
    QSlider *TrackBar3 = nullptr;
    QSlider *TrackBar4 = nullptr;
    QSlider *TrackBar5 = nullptr;
    QSlider *TrackBar6 = nullptr;
    QSlider *TrackBar7 = nullptr;
    QSlider *TrackBar8 = nullptr;
    QSlider *TrackBar9 = nullptr;
    QSlider *TrackBar10 = nullptr;
    QSlider *TrackBar11 = nullptr;

    QCheckBox *CheckBox1 = nullptr; // "PITCH ECHO"
    QCheckBox *CheckBox2 = nullptr; // "LOW PASS FILTER"
    QCheckBox *CheckBox3 = nullptr; // "REVEARSE"
    QCheckBox *CheckBox4 = nullptr; // "Oscillator1", always on
    QCheckBox *CheckBox5 = nullptr; // "Oscillator2 On"
    QCheckBox *CheckBox6 = nullptr; // start click "Enabled"
    QCheckBox *CheckBox7 = nullptr; // "AutoLoop"
    QCheckBox *CheckBox9 = nullptr; // "X2"

    QLineEdit *Edit1 = nullptr; // phase
    QLineEdit *Edit2 = nullptr; // oscillator 2 frequency
    QLineEdit *Edit3 = nullptr; // oscillator 2 mix
    QLineEdit *Edit4 = nullptr; // gain
    QLineEdit *Edit5 = nullptr; // DC offset
    QLineEdit *Edit6 = nullptr; // click amount
    QLineEdit *Edit7 = nullptr; // click decay

    UpDown *UpDown1 = nullptr; // click amount
    UpDown *UpDown2 = nullptr; // click decay
    SpinButton *CSpinButton1 = nullptr; // nudges the phase

    QProgressBar *ProgressBar1 = nullptr; // level meter
};

// Creates every control and label of the editor on `client` at its place,
// with its initial position. Connects nothing.
EditorControls buildEditorControls(QWidget *client);
