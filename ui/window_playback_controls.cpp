/*
 * Exposes the window's meter bar, play button caption and auto-loop box as plain values,
 * converting captions between UTF-8 std::string and QString.
 */
#include "window_playback_controls.h"

#include "editor_controls.h"

#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>

int WindowPlaybackControls::meterPosition() const { return ui_.ProgressBar1->value(); }

void WindowPlaybackControls::showMeterPosition(int position) { ui_.ProgressBar1->setValue(position); }

std::string WindowPlaybackControls::playCaption() const { return ui_.Button1->text().toStdString(); }

void WindowPlaybackControls::setPlayCaption(std::string_view caption)
{
    // The explicit length lets a string_view that is not null-terminated be passed.
    ui_.Button1->setText(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

bool WindowPlaybackControls::autoLoopChecked() const { return ui_.CheckBox7->isChecked(); }

void WindowPlaybackControls::setAutoLoopChecked(bool checked) { ui_.CheckBox7->setChecked(checked); }
