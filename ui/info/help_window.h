#pragma once

#include "info_window.h"

// The help window: the operation manual in a read-only text box. Created
// hidden; the editor window shows it from "Help" > "Contents".
class HelpWindow : public InfoWindow {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget *parent = nullptr);
};
