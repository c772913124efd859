/*
 * Wraps the C library's mutex and read-write lock calls, sem_wait, open, openat and fopen so a
 * test can count how many of them the current thread makes between start() and stop(). Each
 * wrapper adds one to a thread-local count while counting is on, then forwards the call to the
 * next definition of that name, which dlsym finds with RTLD_NEXT. Calls from other threads never
 * change a test's figure.
 */
#include "blocking_call_counter.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <semaphore.h>

#include <cstdarg>
#include <cstdio>

namespace {
thread_local bool counting = false;
thread_local std::size_t calls = 0;

void count()
{
    if (counting)
        ++calls;
}

// The C library's function of that name, found past this one.
template <class Function> Function next(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}
} // namespace

namespace blocking_call_counter {
void start()
{
    calls = 0;
    counting = true;
}

std::size_t stop()
{
    counting = false;
    return calls;
}
} // namespace blocking_call_counter

extern "C" {

int pthread_mutex_lock(pthread_mutex_t *mutex)
{
    // The real function is looked up on the first call and kept in a function-local static for
    // every later call.
    static const auto real = next<int (*)(pthread_mutex_t *)>("pthread_mutex_lock");
    count();
    return real(mutex);
}

int pthread_rwlock_rdlock(pthread_rwlock_t *lock)
{
    static const auto real = next<int (*)(pthread_rwlock_t *)>("pthread_rwlock_rdlock");
    count();
    return real(lock);
}

int pthread_rwlock_wrlock(pthread_rwlock_t *lock)
{
    static const auto real = next<int (*)(pthread_rwlock_t *)>("pthread_rwlock_wrlock");
    count();
    return real(lock);
}

int sem_wait(sem_t *semaphore)
{
    static const auto real = next<int (*)(sem_t *)>("sem_wait");
    count();
    return real(semaphore);
}

int open(const char *path, int flags, ...)
{
    static const auto real = next<int (*)(const char *, int, ...)>("open");
    count();
    va_list args;
    va_start(args, flags);
    // A mode_t passed through the variadic list arrives promoted to int, so it is read as int and
    // handed on.
    const auto mode = static_cast<mode_t>(va_arg(args, int));
    va_end(args);
    return real(path, flags, mode);
}

int openat(int folder, const char *path, int flags, ...)
{
    static const auto real = next<int (*)(int, const char *, int, ...)>("openat");
    count();
    va_list args;
    va_start(args, flags);
    const auto mode = static_cast<mode_t>(va_arg(args, int));
    va_end(args);
    return real(folder, path, flags, mode);
}

FILE *fopen(const char *path, const char *mode)
{
    static const auto real = next<FILE *(*)(const char *, const char *)>("fopen");
    count();
    return real(path, mode);
}

} // extern "C"
