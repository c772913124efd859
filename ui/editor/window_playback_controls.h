#pragma once

#include "playback_controls.h"

struct EditorControls;

// The meter bar, the Play button and "AutoLoop" as the level meter and the
// auto-loop see them.
class WindowPlaybackControls final : public quor::PlaybackControls {
public:
    explicit WindowPlaybackControls(const EditorControls &ui) : ui_(ui) {}

    int meterPosition() const override;
    std::string playCaption() const override;
    void setPlayCaption(std::string_view caption) override;
    bool autoLoopChecked() const override;
    void setAutoLoopChecked(bool checked) override;

protected:
    void showMeterPosition(int position) override;

private:
    const EditorControls &ui_;
};
