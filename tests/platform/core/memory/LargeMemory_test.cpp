// Large arrays: whole huge pages from 256 KB on, arrays that move with their piece, and text that grows
// across the threshold keeping what it holds.
#include "platform/core/memory/LargeMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

TEST(LargeMemory, LargePiecesStartOnAHugePageAndSmallOnesComeFromTheHeap)
{
    constexpr std::size_t Mb = std::size_t{1} << 20;
    struct Case
    {
        std::size_t Bytes;
        std::size_t Mapped;
    };
    // Pieces of Mb / 4 bytes or more are rounded up to whole 2 MB pages. 256 KB maps 2 MB, exactly
    // 2 MB maps 2 MB, and one byte more maps 4 MB. Anything smaller, zero included, maps nothing.
    const Case cases[] = {{0, 0}, {Mb / 4 - 1, 0}, {Mb / 4, 2 * Mb}, {2 * Mb, 2 * Mb}, {2 * Mb + 1, 4 * Mb}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Bytes);
        EXPECT_EQ(LargeMemory::MappedSize(c.Bytes), c.Mapped);
        TLargeArray<unsigned char> array(c.Bytes);
        // Even a zero-byte array must give a non-null pointer.
        ASSERT_NE(array.get(), nullptr);
        if (c.Mapped != 0) {
            // A mapped piece must start on a 2 MB boundary.
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(array.get()) % (2 * Mb), 0u);
        }
        // Every byte asked for can be written and read back.
        std::memset(array.get(), 0xA5, c.Bytes);
        if (c.Bytes > 0) {
            EXPECT_EQ(array[c.Bytes - 1], 0xA5);
        }
    }
    // A size this close to the top of size_t cannot be rounded up to whole pages, so the call must
    // throw std::bad_alloc.
    EXPECT_THROW(LargeMemory::Allocate(static_cast<std::size_t>(-1) - 1), std::bad_alloc);
}

TEST(LargeMemory, AnArrayMovesWithItsPiece)
{
    // 3 MB of 8-byte slots is above the threshold, so this exercises a mapped piece. Moving it
    // leaves the source empty with size 0 and keeps the same address in the target.
    const std::size_t count = (std::size_t{3} << 20) / sizeof(std::uint64_t);
    TLargeArray<std::uint64_t> slots(count);
    slots[count - 1] = 7;
    const std::uint64_t* first = slots.get();
    TLargeArray<std::uint64_t> moved(std::move(slots));
    EXPECT_EQ(slots.get(), nullptr);
    EXPECT_EQ(slots.size(), 0u);
    EXPECT_EQ(moved.get(), first);
    EXPECT_EQ(moved.size(), count);
    EXPECT_EQ(moved[count - 1], 7u);
    TLargeArray<std::uint64_t> assigned(1);
    // Move assignment takes the piece over with its address and contents unchanged.
    assigned = std::move(moved);
    EXPECT_EQ(assigned.get(), first);
    EXPECT_EQ(assigned[count - 1], 7u);
}

TEST(LargeMemory, TextGrowingPastTheThresholdKeepsItsBytes)
{
    TLargeText text;
    std::string expected;
    // Short lines are appended until the text reaches 5 MB, so its storage crosses the 256 KB
    // threshold while it grows. The bytes must match a std::string built the same way.
    for (int i = 0; expected.size() < (std::size_t{5} << 20); ++i) {
        const std::string piece = "řádek " + std::to_string(i) + '\n';
        text.append(piece);
        expected += piece;
    }
    EXPECT_GE(text.capacity(), expected.size());
    EXPECT_EQ(std::string_view(text), expected);
}

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer is detected either through GCC's macro or through Clang's __has_feature.
#define LARGE_MEMORY_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LARGE_MEMORY_TEST_ASAN 1
#endif
#endif

#ifdef LARGE_MEMORY_TEST_ASAN
// The packet reader's faults must still show in the sanitizer build although its arrays are not on the heap.
TEST(LargeMemoryDeathTest, TheAddressSanitizerSeesPastTheEndAndAfterRelease)
{
    // 1 MB plus 3 bytes is rounded up to a 2 MB mapping, so reading one byte past the end still
    // lands inside the mapping. The sanitizer must report it anyway, and must also report a read
    // after the array is destroyed.
    constexpr std::size_t Bytes = (std::size_t{1} << 20) + 3;
    EXPECT_DEATH(
        {
            TLargeArray<char> array(Bytes);
            static_cast<void>(*static_cast<volatile char*>(array.get() + Bytes));
        },
        "AddressSanitizer");
    EXPECT_DEATH(
        {
            volatile char* released = nullptr;
            {
                TLargeArray<char> array(Bytes);
                released = array.get();
            }
            static_cast<void>(released[0]);
        },
        "AddressSanitizer");
}
#endif
