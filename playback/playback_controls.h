#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace quor {

inline constexpr std::string_view kPlayCaption = "Play";
inline constexpr std::string_view kStopCaption = "Stop";

// The editor window's controls that the level meter and the auto-loop read
// and move: the meter bar `ProgressBar1`, the Play button `Button1` and the
// "AutoLoop" check box `CheckBox7`.
class PlaybackControls {
public:
    static constexpr int kMeterMax = 32000;

    virtual ~PlaybackControls() = default;

    virtual int meterPosition() const = 0;
    // Like the bar itself, keeps the position within 0 … 32,000.
    void setMeterPosition(int position) { showMeterPosition(std::clamp(position, 0, kMeterMax)); }

    virtual std::string playCaption() const = 0;
    virtual void setPlayCaption(std::string_view caption) = 0;

    virtual bool autoLoopChecked() const = 0;
    virtual void setAutoLoopChecked(bool checked) = 0;

protected:
    // Receives positions already within 0 … 32,000.
    virtual void showMeterPosition(int position) = 0;
};

} // namespace quor
