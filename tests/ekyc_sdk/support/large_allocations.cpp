/*
 * Replaces the C allocation functions with versions that pass the requested size to one counter
 * and forward to the C library, or hooks AddressSanitizer's allocator when built with it. The
 * switch, the threshold and the counter are atomics shared by all threads: start() sets them,
 * stop() and firstSizes() read the result.
 */
#include "large_allocations.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <unistd.h>

namespace {

std::atomic<bool> counting{false};
std::atomic<std::size_t> threshold{0};
std::atomic<std::size_t> counted{0};
constexpr std::size_t kRemembered = 16;
std::atomic<std::size_t> remembered[kRemembered];

// Must not allocate: it runs inside the allocator.
void note(std::size_t size)
{
    // Strictly larger: at a threshold of 65536 a request for 65536 bytes is not counted, one for
    // 65537 is.
    if (!counting.load(std::memory_order_relaxed) || size <= threshold.load(std::memory_order_relaxed))
        return;
    // Within one count each large request gets its own index, so two threads never write the same
    // slot; past the sixteenth only the total grows.
    const std::size_t index = counted.fetch_add(1, std::memory_order_relaxed);
    if (index < kRemembered)
        remembered[index].store(size, std::memory_order_relaxed);
}

} // namespace

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's allocation hook (its header is not always installed with the compiler).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void *, std::size_t),
                                                         void (*onFree)(const volatile void *));

namespace {
void onMalloc(const volatile void *, std::size_t size) { note(size); }
void onFree(const volatile void *) {}
[[maybe_unused]] const bool hooked = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
} // namespace
#else
// The C library's own entry points, which these replacements forward to.
extern "C" {
void *__libc_malloc(std::size_t size);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *pointer, std::size_t size);
void *__libc_memalign(std::size_t alignment, std::size_t size);

void *malloc(std::size_t size)
{
    note(size);
    return __libc_malloc(size);
}

void *calloc(std::size_t count, std::size_t size)
{
    std::size_t total = 0;
    // A product that overflows is noted as SIZE_MAX, since the wrapped total could look small.
    note(__builtin_mul_overflow(count, size, &total) ? SIZE_MAX : total);
    return __libc_calloc(count, size);
}

void *realloc(void *pointer, std::size_t size)
{
    // The whole new size is noted, not the growth.
    note(size);
    return __libc_realloc(pointer, size);
}

void *memalign(std::size_t alignment, std::size_t size)
{
    note(size);
    return __libc_memalign(alignment, size);
}

void *aligned_alloc(std::size_t alignment, std::size_t size)
{
    note(size);
    return __libc_memalign(alignment, size);
}

int posix_memalign(void **result, std::size_t alignment, std::size_t size)
{
    // The alignment must be a power of two and at least a pointer's size; errors go into the
    // return value and *result stays untouched.
    if (alignment < sizeof(void *) || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    note(size);
    void *pointer = __libc_memalign(alignment, size);
    if (!pointer)
        return ENOMEM;
    *result = pointer;
    return 0;
}

void *valloc(std::size_t size)
{
    note(size);
    return __libc_memalign(static_cast<std::size_t>(sysconf(_SC_PAGESIZE)), size);
}
}
#endif

namespace ekyc_sdk::test {

void LargeAllocations::start(std::size_t thresholdBytes)
{
    // Counting goes on last, after threshold and total are set. The remembered sizes need no
    // clearing, as firstSizes() reads only slots below the new total.
    threshold.store(thresholdBytes);
    counted.store(0);
    counting.store(true);
}

std::size_t LargeAllocations::stop()
{
    counting.store(false);
    return counted.load();
}

std::vector<std::size_t> LargeAllocations::firstSizes()
{
    std::vector<std::size_t> sizes;
    for (std::size_t i = 0; i < counted.load() && i < kRemembered; ++i)
        sizes.push_back(remembered[i].load());
    return sizes;
}

} // namespace ekyc_sdk::test
