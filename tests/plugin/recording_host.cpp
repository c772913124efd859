#include "recording_host.h"

#include <chrono>
#include <thread>

void RecordingHost::letRendersFinish()
{
    // A render takes milliseconds; three seconds leave room for a busy machine.
    for (int i = 0; i < 150; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        playUntil(recorded_.size() + blockFrames());
    }
}
