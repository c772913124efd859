/*
 * Adapts the editor's meter bar, Play button and AutoLoop box to the PlaybackControls interface by
 * reading and writing those widgets directly, converting captions between std::string and QString
 * as UTF-8.
 */
#include "window_playback_controls.h"

#include "editor_controls.h"

#include "level_meter_bar.h"

#include <QCheckBox>
#include <QPushButton>

int WindowPlaybackControls::meterPosition() const { return ui_.levelMeter->value(); }

void WindowPlaybackControls::showMeterPosition(int position) { ui_.levelMeter->setLevel(position); }

std::string WindowPlaybackControls::playCaption() const { return ui_.play->text().toStdString(); }

void WindowPlaybackControls::setPlayCaption(std::string_view caption)
{
    // The view's size is passed because a string_view need not end with a null.
    ui_.play->setText(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

bool WindowPlaybackControls::autoLoopChecked() const { return ui_.autoLoop->isChecked(); }

void WindowPlaybackControls::setAutoLoopChecked(bool checked) { ui_.autoLoop->setChecked(checked); }
