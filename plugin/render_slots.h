#pragma once

#include "controls.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

namespace quor::plugin {

// A render the audio thread asks of the worker thread.
struct RenderJob {
    int buffer;
    int note;                 // the tracked note, or -1 for the kick without tracking
    std::uint32_t generation; // of the positions: the tracked notes', or the ports' moves
    bool mayDrop;             // a render ahead of need, dropped if a newer move comes before it starts
    ControlPositions positions;
};

enum class RenderOutcome : std::uint8_t {
    rendered,
    failed,  // the buffer holds nothing new
    dropped, // not started: a newer move made it stale
};

struct RenderAnswer {
    RenderJob job;
    RenderOutcome outcome;
};

// The renders in flight between the audio thread and the worker, one per
// slot. The messages the host carries between the threads only name a slot
// and its ticket; the job and its outcome stay here. So the worker leaves
// each outcome in its slot before it replies, and the audio thread collects
// it even when the host could not hand the reply back; and a message that
// does not name a job waiting in its slot is refused, whatever its bytes.
// Nothing here allocates or locks.
class RenderSlots {
public:
    static constexpr int kCount = 5;

    struct Message {
        std::uint32_t slot;
        std::uint32_t ticket;
    };

    // Audio thread. A free slot, or -1.
    int freeSlot() const;
    // Puts `job` into the free `slot`; the message to schedule names it.
    Message ask(int slot, const RenderJob &job);
    // The host refused the message: the slot is free again, unless a
    // worker has taken the job after all (then it stays in flight).
    bool cancel(const Message &message);
    // Asked and not answered yet.
    bool pending(const Message &message) const;
    // The answer `message` names, once; none if it names no answer waiting.
    std::optional<RenderAnswer> collect(const Message &message);
    // The answer waiting in `slot`, whatever message it came with.
    std::optional<RenderAnswer> collect(int slot);

    // Worker thread. The job `message` names, now being worked on, or
    // nullptr if it names none waiting.
    const RenderJob *claim(const Message &message);
    void answer(const Message &message, RenderOutcome outcome);

private:
    // A slot's state and the ticket of its job share one word, so that a
    // message is checked and the job taken in one step.
    enum State : std::uint32_t { kFree, kAsked, kWorking, kAnswered };
    static constexpr std::uint32_t kTicketLimit = 1u << 30;
    static std::uint32_t word(std::uint32_t ticket, State state) { return ticket << 2 | state; }
    static bool names(const Message &message) { return message.slot < kCount && message.ticket < kTicketLimit; }

    struct Slot {
        std::atomic<std::uint32_t> word{kFree};
        RenderJob job{};
        RenderOutcome outcome = RenderOutcome::failed;
    };
    static_assert(std::atomic<std::uint32_t>::is_always_lock_free);

    std::array<Slot, kCount> slots_;
    std::uint32_t nextTicket_ = 0;
};

} // namespace quor::plugin
