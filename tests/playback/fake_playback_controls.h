/*
 * Stands in for the playback controls by keeping the meter bar, Play caption and AutoLoop flag in
 * public fields that tests set and read directly.
 */
#pragma once

#include "playback_controls.h"

#include <string>

// The meter bar, the Play button's caption and "AutoLoop" as plain fields.
class FakeControls : public quor::PlaybackControls {
public:
    int meter = 0;
    // Starts with the Play caption, as controls that have not played yet.
    std::string caption{quor::kPlayCaption};
    bool autoLoop = false;

    int meterPosition() const override { return meter; }
    std::string playCaption() const override { return caption; }
    void setPlayCaption(std::string_view text) override { caption = text; }
    bool autoLoopChecked() const override { return autoLoop; }
    void setAutoLoopChecked(bool checked) override { autoLoop = checked; }

protected:
    void showMeterPosition(int position) override { meter = position; }
};
