#include "window_playback_controls.h"

#include "editor_controls.h"

#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>

int WindowPlaybackControls::meterPosition() const { return ui_.levelMeter->value(); }

// The bar paints itself at once on a visible change, in the middle of a Play
// or of a meter frame; painting with the rest of the window's next update
// costs the handler nothing and draws the same bar.
void WindowPlaybackControls::showMeterPosition(int position)
{
    QProgressBar &bar = *ui_.levelMeter;
    bar.setUpdatesEnabled(false);
    bar.setValue(position);
    bar.setUpdatesEnabled(true);
}

std::string WindowPlaybackControls::playCaption() const { return ui_.play->text().toStdString(); }

void WindowPlaybackControls::setPlayCaption(std::string_view caption)
{
    ui_.play->setText(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

bool WindowPlaybackControls::autoLoopChecked() const { return ui_.autoLoop->isChecked(); }

void WindowPlaybackControls::setAutoLoopChecked(bool checked) { ui_.autoLoop->setChecked(checked); }
