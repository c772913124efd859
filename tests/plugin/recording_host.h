#pragma once

#include "allocation_counter.h"
#include "blocking_call_counter.h"

#include <cstddef>
#include <vector>

// What the format test hosts share: the output they record, and the heap
// allocations and blocking calls (locks, waits, file opening) counted within
// the plugin's process().
class RecordingHost {
public:
    virtual ~RecordingHost() = default;

    const std::vector<float> &recorded() const { return recorded_; }
    std::size_t allocationsInProcess() const { return allocations_; }
    std::size_t blockingCallsInProcess() const { return blockingCalls_; }

    virtual void playUntil(std::size_t frame) = 0;
    // Plays silent blocks until the plugin's renders are surely done.
    void letRendersFinish();

protected:
    // Runs `process` with the counters on and returns its result.
    template <class Process> auto counted(Process &&process)
    {
        blocking_call_counter::start();
        allocation_counter::start();
        const auto result = process();
        allocations_ += allocation_counter::stop();
        blockingCalls_ += blocking_call_counter::stop();
        return result;
    }

    virtual std::size_t blockFrames() const = 0;

    std::vector<float> recorded_;

private:
    std::size_t allocations_ = 0;
    std::size_t blockingCalls_ = 0;
};
