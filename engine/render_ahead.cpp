#include "render_ahead.h"

#include <algorithm>
#include <chrono>
#include <sys/resource.h>
#include <unistd.h>

namespace quor {

namespace {
constexpr int kAheadNiceness = 10;
// A request comes with a Play whose sound is just starting: the sound
// server gets the processor first. The next key press is further away.
constexpr std::chrono::milliseconds kStartAfter{20};
} // namespace

bool PlayInputs::rendersLike(const PlayInputs &other) const
{
    return positions == other.positions && clickcount == other.clickcount &&
           (seed == other.seed || !positions.startClick);
}

RenderAhead::~RenderAhead()
{
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable())
        worker_.join();
}

// A kick already rendered, or under way, for the same inputs is kept.
void RenderAhead::request(const std::vector<PlayInputs> &inputs)
{
    {
        const std::lock_guard lock(mutex_);
        std::vector<Kick> kicks;
        for (const PlayInputs &wanted : inputs) {
            const auto kept =
                std::find_if(kicks_.begin(), kicks_.end(), [&](const Kick &kick) { return kick.inputs == wanted; });
            if (kept != kicks_.end()) {
                kicks.push_back(std::move(*kept));
                kicks_.erase(kept);
            } else {
                kicks.push_back({wanted, ++lastId_, false, nullptr});
            }
        }
        kicks_ = std::move(kicks);
        requestedAt_ = Clock::now();
        if (!worker_.joinable())
            worker_ = std::thread([this] { renderRequests(); });
    }
    changed_.notify_all();
}

std::unique_ptr<PlaySound> RenderAhead::take(const PlayInputs &inputs)
{
    const std::lock_guard lock(mutex_);
    const auto kick = readyKick(inputs);
    if (kick == kicks_.end())
        return nullptr;
    auto sound = std::move(kick->sound);
    kicks_.erase(kick);
    return sound;
}

bool RenderAhead::ready(const PlayInputs &inputs)
{
    const std::lock_guard lock(mutex_);
    return readyKick(inputs) != kicks_.end();
}

std::vector<RenderAhead::Kick>::iterator RenderAhead::readyKick(const PlayInputs &inputs)
{
    return std::find_if(kicks_.begin(), kicks_.end(),
                        [&](const Kick &kick) { return kick.sound && kick.inputs.rendersLike(inputs); });
}

// At a lower priority than the program's other threads and the sound
// server's: a kick that may be wanted later must not hold up the one that
// starts now.
void RenderAhead::renderRequests()
{
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kAheadNiceness);
    std::unique_lock lock(mutex_);
    for (;;) {
        const auto next = std::find_if(kicks_.begin(), kicks_.end(), [](const Kick &kick) { return !kick.started; });
        if (ending_)
            return;
        if (next == kicks_.end()) {
            changed_.wait(lock);
            continue;
        }
        if (Clock::now() < requestedAt_ + kStartAfter) {
            changed_.wait_until(lock, requestedAt_ + kStartAfter);
            continue;
        }
        next->started = true;
        const PlayInputs inputs = next->inputs;
        const std::uint64_t id = next->id;
        lock.unlock();
        auto sound = renderPlay(inputs.positions, inputs.seed, inputs.clickcount);
        lock.lock();
        // Dropped when a request since no longer asks for it.
        const auto rendered =
            std::find_if(kicks_.begin(), kicks_.end(), [&](const Kick &kick) { return kick.id == id; });
        if (rendered != kicks_.end())
            rendered->sound = std::move(sound);
        changed_.notify_all();
    }
}

} // namespace quor
