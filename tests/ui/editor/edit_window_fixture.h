#pragma once

#include "menu_window_fixture.h"
#include "readable_values.h"

#include "controls.h"

#include <QCheckBox>
#include <QSlider>

#include <string>

// A fresh, active editor window (fake player) with nothing remembered from
// earlier tests: the settings file is removed before the window starts.
class EditWindowTest : public MenuWindowTest {
protected:
    void SetUp() override
    {
        forgetSettings();
        MenuWindowTest::SetUp();
    }

    // Where the user guide says Quor keeps what it remembers.
    static QString settingsFile() { return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Quor/quor.ini"); }
    static void forgetSettings() { QFile::remove(settingsFile()); }

    // The editor's own widgets (the preset dialog has a "Button1" too).
    template <typename Widget>
    Widget *control(const char *name) const
    {
        return namedChild<Widget>(window->centralWidget(), name);
    }
    template <typename Widget>
    Widget *widgetOf(quor::ControlId id) const
    {
        return control<Widget>(std::string(quor::controlSpec(id).objectName).c_str());
    }
    QSlider *slider(quor::ControlId id) const { return widgetOf<QSlider>(id); }
    QCheckBox *box(quor::ControlId id) const { return widgetOf<QCheckBox>(id); }

    QAction *action(const char *name) const { return child<QAction>(name); }

    // A key as the user presses it: to the widget with the focus.
    void press(const QKeySequence &keys) const
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keySequence(target, keys);
    }

    const quor::ControlPositions &positions() const { return window->currentPositions(); }
};
