#pragma once

#include "info_window.h"

// The about window: the picture, the credits and an exit button. Created
// hidden; the editor window shows it from "Help" > "About".
class AboutWindow : public InfoWindow {
    Q_OBJECT

public:
    explicit AboutWindow(QWidget *parent = nullptr);
};
