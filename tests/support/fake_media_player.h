#pragma once

#include "media_player.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

// A media player with no sound device behind it. It logs every operation it
// is asked for, answers position() with readings the test sets, and refuses
// like a real player: play and seek throw without an open device, and open()
// throws when the test makes it fail.
class FakeMediaPlayer : public quor::MediaPlayer {
public:
    // What open() throws while openFails is set: the message of a machine
    // without sound output.
    static constexpr const char *kNoDeviceMessage = "No audio output device is available: Couldn't open audio device";
    static constexpr const char *kNotOpenMessage = "No audio device open";

    // "open", "play", "close", "rest", "seek", "bytes", "position", refused ones too.
    std::vector<std::string> calls;
    // The name of the file the next open() plays.
    std::string fileName;
    // The file as the last successful open() found it.
    std::vector<std::uint8_t> openedFile;
    bool deviceOpen = false;
    bool openFails = false;
    // What the window said last of the coming sounds.
    bool repeating = false;
    // Runs as each operation is asked for, before it acts: what the test
    // wants to see of the world at that moment.
    std::function<void(const std::string &call)> onCall;

    // Successive position() readings; the last one repeats.
    void setPositions(std::vector<long> readings)
    {
        positions_ = std::move(readings);
        reads_ = 0;
    }

    void setFileName(const std::string &name) override { fileName = name; }
    void setRepeating(bool repeats) override { repeating = repeats; }
    void open() override
    {
        log("open");
        deviceOpen = false;
        if (openFails)
            throw quor::PlayerError(kNoDeviceMessage);
        std::ifstream in(fileName, std::ios::binary);
        openedFile.assign(std::istreambuf_iterator<char>(in), {});
        deviceOpen = true;
    }
    void play() override { logOnDevice("play"); }
    void close() noexcept override
    {
        log("close");
        deviceOpen = false;
    }
    void rest() noexcept override
    {
        log("rest");
        deviceOpen = false;
    }
    void seekToStart() override { logOnDevice("seek"); }
    void setTimeFormatBytes() override { log("bytes"); }
    long position() override
    {
        log("position");
        return positions_[std::min(reads_++, positions_.size() - 1)];
    }

    long count(const std::string &call) const { return std::count(calls.begin(), calls.end(), call); }

private:
    void log(const std::string &call)
    {
        calls.push_back(call);
        if (onCall)
            onCall(call);
    }
    void logOnDevice(const std::string &call)
    {
        log(call);
        if (!deviceOpen)
            throw quor::PlayerError(kNotOpenMessage);
    }

    std::vector<long> positions_{0};
    std::size_t reads_ = 0;
};
