/*
 * Five slots each hold one render job and an atomic word that packs a ticket above a two-bit
 * state: free, asked, working or answered. The audio thread takes a free slot, stores the job with
 * ask and later collects the outcome. The worker claims the job by swapping asked for working,
 * then publishes the outcome with answer. Every check compares the whole word, so a message with a
 * stale ticket never matches. The release stores in ask and answer pair with the acquires in claim
 * and collect.
 */
#include "render_slots.h"

namespace quor::plugin {

int RenderSlots::freeSlot() const
{
    for (int i = 0; i < kCount; ++i)
        if ((slots_[static_cast<std::size_t>(i)].word.load(std::memory_order_relaxed) & 3) == kFree)
            return i;
    return -1;
}

RenderSlots::Message RenderSlots::ask(int slot, const RenderJob &job)
{
    Slot &s = slots_[static_cast<std::size_t>(slot)];
    // Tickets wrap at kTicketLimit so that ticket << 2 still fits in 32 bits: ticket 2^30 - 1 is
    // followed by 0.
    const std::uint32_t ticket = nextTicket_;
    nextTicket_ = (nextTicket_ + 1) % kTicketLimit;
    s.job = job;
    // Released: the worker that takes the ticket sees the job.
    s.word.store(word(ticket, kAsked), std::memory_order_release);
    return {static_cast<std::uint32_t>(slot), ticket};
}

bool RenderSlots::cancel(const Message &message)
{
    std::uint32_t asked = word(message.ticket, kAsked);
    // Succeeds only while the word still reads asked under this ticket; once a worker has swapped
    // in working, the exchange fails and the job stays in flight.
    return slots_[message.slot].word.compare_exchange_strong(asked, kFree, std::memory_order_relaxed);
}

bool RenderSlots::pending(const Message &message) const
{
    const std::uint32_t now = slots_[message.slot].word.load(std::memory_order_relaxed);
    // Comparing the whole word means a slot reused under a newer ticket does not count as pending
    // for an older message.
    return now == word(message.ticket, kAsked) || now == word(message.ticket, kWorking);
}

std::optional<RenderAnswer> RenderSlots::collect(const Message &message)
{
    if (!names(message))
        return std::nullopt;
    Slot &s = slots_[message.slot];
    if (s.word.load(std::memory_order_acquire) != word(message.ticket, kAnswered))
        return std::nullopt;
    const RenderAnswer answer{s.job, s.outcome};
    // The answer is copied out before the slot is freed, because the next ask may overwrite the
    // job and the outcome.
    s.word.store(kFree, std::memory_order_relaxed);
    return answer;
}

std::optional<RenderAnswer> RenderSlots::collect(int slot)
{
    const std::uint32_t now = slots_[static_cast<std::size_t>(slot)].word.load(std::memory_order_relaxed);
    if ((now & 3) != kAnswered)
        return std::nullopt;
    // The message is rebuilt from the slot's own word: word 31 (7 << 2 | kAnswered) gives ticket
    // 7.
    return collect(Message{static_cast<std::uint32_t>(slot), now >> 2});
}

const RenderJob *RenderSlots::claim(const Message &message)
{
    if (!names(message))
        return nullptr;
    Slot &s = slots_[message.slot];
    std::uint32_t asked = word(message.ticket, kAsked);
    // Acquire pairs with the release in ask, so the job this returns is the one stored before the
    // ticket was published.
    if (!s.word.compare_exchange_strong(asked, word(message.ticket, kWorking), std::memory_order_acquire))
        return nullptr;
    return &s.job;
}

void RenderSlots::answer(const Message &message, RenderOutcome outcome)
{
    Slot &s = slots_[message.slot];
    s.outcome = outcome;
    // Released: the audio thread that sees the answer sees the samples.
    s.word.store(word(message.ticket, kAnswered), std::memory_order_release);
}

} // namespace quor::plugin
