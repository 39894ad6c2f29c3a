#include "platform/core/memory/LargeMemory.h"

#include <sanitizer/asan_interface.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {
constexpr std::size_t HugePage = std::size_t{2} << 20;
constexpr std::size_t Threshold = std::size_t{1} << 20;
// Pieces given back are kept for the next packet up to this much, as the heap keeps freed memory: a
// piece's pages are then touched already.
constexpr std::size_t KeptAtMost = std::size_t{64} << 20;

struct TPiece
{
    void* Start;
    std::size_t Size;
};

struct TKept
{
    std::mutex Lock;
    std::vector<TPiece> Pieces; // oldest first
    std::size_t Bytes = 0;
};

TKept& Kept()
{
    static auto* kept = new TKept; // never destroyed: pieces may come back during exit
    return *kept;
}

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
    {
        TKept& kept = Kept();
        const std::lock_guard lock(kept.Lock);
        for (auto it = kept.Pieces.end(); it != kept.Pieces.begin();) {
            --it;
            if (it->Size == size) {
                void* p = it->Start;
                kept.Bytes -= size;
                kept.Pieces.erase(it);
                ASAN_UNPOISON_MEMORY_REGION(p, bytes);
                return p;
            }
        }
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
    {
        TKept& kept = Kept();
        const std::lock_guard lock(kept.Lock);
        if (size <= KeptAtMost) {
            try {
                kept.Pieces.push_back({p, size});
                // A kept piece is freed memory to the address sanitizer until it is handed out again.
                ASAN_POISON_MEMORY_REGION(p, size);
                kept.Bytes += size;
                p = nullptr;
            } catch (const std::bad_alloc&) {
            }
            while (kept.Bytes > KeptAtMost) {
                kept.Bytes -= kept.Pieces.front().Size;
                Unmap(kept.Pieces.front().Start, kept.Pieces.front().Size);
                kept.Pieces.erase(kept.Pieces.begin());
            }
        }
    }
    if (p)
        Unmap(p, size);
}
} // namespace LargeMemory
