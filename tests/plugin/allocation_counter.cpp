/*
 * Replaces every global operator new and delete so a test can count the allocations the current
 * thread makes between start() and stop(); outside AddressSanitizer builds it replaces malloc,
 * calloc and realloc too. Each allocating path calls count(), which adds one only while this
 * thread's counting flag is set, and then takes memory from the C allocator. Every delete form
 * hands the pointer to free, which fits because each new path allocates through malloc or
 * aligned_alloc.
 */
#include "allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {
// Thread-local, so allocations made on other threads never reach a test's figure.
thread_local bool counting = false;
thread_local std::size_t allocations = 0;

void count()
{
    if (counting)
        ++allocations;
}

void *allocate(std::size_t size)
{
    count();
    // A zero-byte new must still return a distinct non-null pointer, so a size of 0 asks malloc
    // for 1 byte.
    return std::malloc(size ? size : 1);
}

void *allocateAligned(std::size_t size, std::align_val_t alignment)
{
    count();
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment, so the size is rounded up:
    // 10 bytes at alignment 16 gives 16, and 40 gives 48.
    return std::aligned_alloc(align, (size + align - 1) / align * align);
}

template <typename Pointer>
Pointer orThrow(Pointer p)
{
    // The throwing forms turn a null result into bad_alloc; the nothrow forms pass the null back.
    if (!p)
        throw std::bad_alloc();
    return p;
}
} // namespace

namespace allocation_counter {
void start()
{
    // The count is cleared before counting is switched on, so each start() begins from zero.
    allocations = 0;
    counting = true;
}

std::size_t stop()
{
    counting = false;
    return allocations;
}
} // namespace allocation_counter

void *operator new(std::size_t size) { return orThrow(allocate(size)); }
void *operator new[](std::size_t size) { return orThrow(allocate(size)); }
void *operator new(std::size_t size, const std::nothrow_t &) noexcept { return allocate(size); }
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept { return allocate(size); }
void *operator new(std::size_t size, std::align_val_t a) { return orThrow(allocateAligned(size, a)); }
void *operator new[](std::size_t size, std::align_val_t a) { return orThrow(allocateAligned(size, a)); }
void *operator new(std::size_t size, std::align_val_t a, const std::nothrow_t &) noexcept
{
    return allocateAligned(size, a);
}
void *operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t &) noexcept
{
    return allocateAligned(size, a);
}

void operator delete(void *p) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t) noexcept { std::free(p); }
void operator delete(void *p, const std::nothrow_t &) noexcept { std::free(p); }
void operator delete[](void *p, const std::nothrow_t &) noexcept { std::free(p); }
void operator delete(void *p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void *p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void *p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void *p, std::align_val_t, const std::nothrow_t &) noexcept { std::free(p); }
void operator delete[](void *p, std::align_val_t, const std::nothrow_t &) noexcept { std::free(p); }

#if !defined(__SANITIZE_ADDRESS__)
// glibc's own entry points, so the C allocations of the plugin and its
// libraries are seen too.
extern "C" {
// These wrappers call glibc's internal entry points rather than malloc, so they never call back
// into themselves.
void *__libc_malloc(std::size_t);
void *__libc_calloc(std::size_t, std::size_t);
void *__libc_realloc(void *, std::size_t);

void *malloc(std::size_t size) noexcept
{
    count();
    return __libc_malloc(size);
}
void *calloc(std::size_t n, std::size_t size) noexcept
{
    count();
    return __libc_calloc(n, size);
}
void *realloc(void *p, std::size_t size) noexcept
{
    count();
    return __libc_realloc(p, size);
}
}
#endif
