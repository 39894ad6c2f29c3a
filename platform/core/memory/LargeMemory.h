#pragma once
// Memory for large arrays that are filled once and kept (a packet's bytes as read, its slots, its texts, a
// data set's row list and order). From 256 KB on it is taken from the system in whole 2 MB pieces, aligned
// and marked for transparent huge pages where the system offers them: the first touch then costs one page
// fault per 2 MB instead of one per 4 KB, which on a virtual machine costs more than decoding the data. A piece given back goes straight back
// to the system. Smaller sizes come from the heap. The contents are not initialised.
#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>

namespace LargeMemory {
/// Throws std::bad_alloc when the memory cannot be had.
void* Allocate(std::size_t bytes);
/// Bytes mapped for a request of the given size; 0 when it is served by the heap.
std::size_t MappedSize(std::size_t bytes);
/// p from Allocate(bytes) with the same bytes.
void Release(void* p, std::size_t bytes) noexcept;
} // namespace LargeMemory

// An allocator over LargeMemory for containers that grow (a text that values are appended to).
template <class T> struct TLargeAllocator
{
    using value_type = T;
    TLargeAllocator() = default;
    template <class U> TLargeAllocator(const TLargeAllocator<U>&) noexcept {}
    T* allocate(std::size_t n)
    {
        if (n > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_alloc();
        return static_cast<T*>(LargeMemory::Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { LargeMemory::Release(p, n * sizeof(T)); }
    template <class U> bool operator==(const TLargeAllocator<U>&) const noexcept { return true; }
};

// Text kept in large memory.
using TLargeText = std::basic_string<char, std::char_traits<char>, TLargeAllocator<char>>;

// An array of count uninitialised elements of a trivial type in large memory.
template <class T> class TLargeArray
{
    static_assert(std::is_trivially_destructible_v<T> && std::is_trivially_default_constructible_v<T>);

public:
    TLargeArray() = default;
    explicit TLargeArray(std::size_t count) : FData(TLargeAllocator<T>().allocate(count)), FCount(count) {}
    TLargeArray(TLargeArray&& other) noexcept
        : FData(std::exchange(other.FData, nullptr)), FCount(std::exchange(other.FCount, 0))
    {
    }
    TLargeArray& operator=(TLargeArray&& other) noexcept
    {
        if (this != &other) {
            Free();
            FData = std::exchange(other.FData, nullptr);
            FCount = std::exchange(other.FCount, 0);
        }
        return *this;
    }
    TLargeArray(const TLargeArray&) = delete;
    TLargeArray& operator=(const TLargeArray&) = delete;
    ~TLargeArray() { Free(); }

    T* get() const { return FData; }
    T& operator[](std::size_t i) const { return FData[i]; }
    std::size_t size() const { return FCount; }

private:
    void Free() noexcept
    {
        if (FData)
            TLargeAllocator<T>().deallocate(FData, FCount);
    }
    T* FData = nullptr;
    std::size_t FCount = 0;
};
