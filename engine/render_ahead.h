#pragma once

#include "controls.h"
#include "sound_path.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace quor {

// Everything a Play's render reads.
struct PlayInputs {
    ControlPositions positions;
    std::uint32_t seed = 0;
    int clickcount = 0;

    // Whether both render the same sound: without the start click no noise
    // is drawn, so the seed makes no difference.
    bool rendersLike(const PlayInputs &other) const;

    friend bool operator==(const PlayInputs &, const PlayInputs &) = default;
};

// Kicks rendered on a thread of their own before anyone asks for them: the
// presets next to the one the user listens to, say. A kick is handed over
// only for inputs that render exactly the same sound, so taking it is the
// same as rendering it then, only sooner.
class RenderAhead {
public:
    RenderAhead() = default;
    ~RenderAhead(); // waits for the render under way
    RenderAhead(const RenderAhead &) = delete;
    RenderAhead &operator=(const RenderAhead &) = delete;

    // Renders these, in this order, in place of whatever was asked before.
    void request(const std::vector<PlayInputs> &inputs);

    // The kick for `inputs`, once, when it is rendered; nullptr when it is
    // not (yet): the caller renders it then, which is never slower.
    std::unique_ptr<PlaySound> take(const PlayInputs &inputs);
    // Whether take() would hand over a kick now.
    bool ready(const PlayInputs &inputs);

private:
    struct Kick {
        PlayInputs inputs;
        std::uint64_t id = 0;             // which render it is, for the worker
        bool started = false;             // the worker took it on
        std::unique_ptr<PlaySound> sound; // once rendered
    };

    void renderRequests();
    std::vector<Kick>::iterator readyKick(const PlayInputs &inputs); // with the lock held

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Kick> kicks_; // asked for and not yet taken, in order
    std::uint64_t lastId_ = 0;
    using Clock = std::chrono::steady_clock;
    Clock::time_point requestedAt_;
    bool ending_ = false;
    std::thread worker_; // started with the first request
};

} // namespace quor
