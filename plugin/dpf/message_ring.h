#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace quor::plugin::dpf {

// A queue of small messages from one thread to one other, without locks or
// allocation: the audio thread's side never waits.
class MessageRing {
public:
    static constexpr std::size_t kSlots = 128;
    static constexpr std::size_t kMaxMessage = 256;

    // False when the message is too long or the ring is full.
    bool push(std::uint32_t size, const void *data)
    {
        const std::size_t head = head_.load(std::memory_order_relaxed);
        if (size > kMaxMessage || head - tail_.load(std::memory_order_acquire) == kSlots)
            return false;
        Slot &slot = slots_[head % kSlots];
        slot.size = size;
        std::memcpy(slot.data, data, size);
        head_.store(head + 1, std::memory_order_release);
        return true;
    }

    // Hands the oldest message to `use(size, data)`; false when there is none.
    template <class Use> bool pop(Use &&use)
    {
        const std::size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail == head_.load(std::memory_order_acquire))
            return false;
        const Slot &slot = slots_[tail % kSlots];
        use(slot.size, static_cast<const void *>(slot.data));
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }

private:
    struct Slot {
        std::uint32_t size = 0;
        alignas(std::max_align_t) unsigned char data[kMaxMessage];
    };
    std::array<Slot, kSlots> slots_{};
    std::atomic<std::size_t> head_{0};
    std::atomic<std::size_t> tail_{0};
};

} // namespace quor::plugin::dpf
