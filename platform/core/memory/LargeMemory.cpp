#include "platform/core/memory/LargeMemory.h"

#include <sanitizer/asan_interface.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace {
constexpr std::size_t HugePage = std::size_t{2} << 20;
constexpr std::size_t Threshold = std::size_t{256} << 10;

void* MapAligned(std::size_t size)
{
    // Map one huge page more than needed and give back the ends, so that the piece starts on a huge page.
    void* raw = ::mmap(nullptr, size + HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + HugePage - 1) / HugePage * HugePage;
    if (aligned > start)
        ::munmap(raw, aligned - start);
    if (const std::size_t tail = start + HugePage - aligned; tail > 0)
        ::munmap(reinterpret_cast<void*>(aligned + size), tail);
    auto* p = reinterpret_cast<void*>(aligned);
    // Only a hint: without huge pages the memory works the same.
    ::madvise(p, size, MADV_HUGEPAGE);
    return p;
}

void Unmap(void* p, std::size_t size)
{
    // The address range may be mapped again for something else, which must not find it poisoned.
    ASAN_UNPOISON_MEMORY_REGION(p, size);
    ::munmap(p, size);
}
} // namespace

namespace LargeMemory {
std::size_t MappedSize(std::size_t bytes)
{
    if (bytes < Threshold || bytes > static_cast<std::size_t>(-1) - 2 * HugePage)
        return 0;
    return (bytes + HugePage - 1) / HugePage * HugePage;
}

void* Allocate(std::size_t bytes)
{
    const std::size_t size = MappedSize(bytes);
    if (size == 0) {
        if (bytes >= Threshold)
            throw std::bad_alloc();
        if (void* p = std::malloc(bytes == 0 ? 1 : bytes))
            return p;
        throw std::bad_alloc();
    }
    void* p = MapAligned(size);
    // Under the address sanitizer what lies past the bytes asked for is out of bounds, as on the heap.
    ASAN_POISON_MEMORY_REGION(p, size);
    ASAN_UNPOISON_MEMORY_REGION(p, bytes);
    return p;
}

void Release(void* p, std::size_t bytes) noexcept
{
    if (!p)
        return;
    const std::size_t size = MappedSize(bytes);
    if (size == 0) {
        std::free(p);
        return;
    }
    Unmap(p, size);
}
} // namespace LargeMemory
