#pragma once

#include "media_player.h"

#include <algorithm>
#include <string>
#include <vector>

// A player with no sound device behind it that logs what the window asks of
// it, so a test sees whether and what the window played.
class RecordingMediaPlayer : public quor::MediaPlayer {
public:
    std::vector<std::string> calls;
    std::string fileName;

    void setFileName(const std::string &name) override { fileName = name; }
    void open() override { calls.push_back("open"); }
    void play() override { calls.push_back("play"); }
    void close() noexcept override { calls.push_back("close"); }
    void seekToStart() override { calls.push_back("seek"); }
    void setTimeFormatBytes() override {}
    long position() override { return 0; }

    int plays() const { return static_cast<int>(std::count(calls.begin(), calls.end(), "play")); }
};
