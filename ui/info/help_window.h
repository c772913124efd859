#pragma once

#include <QWidget>

// The help window: the operation manual in a read-only text box. Created
// hidden; the editor window shows it from "Help" > "Contents".
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget *parent = nullptr);
};
