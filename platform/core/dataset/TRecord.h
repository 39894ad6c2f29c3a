#pragma once
// TRecord: one row of a data set: a fixed 8-byte slot per column (integer, double, or offset and length
// of bytes kept behind the slots) and a null bit per column, packed into one buffer of its own or, for a
// row read from a packet, held in the packet's TRowBlock, where it is also changed.
#include "platform/core/dataset/TField.h"
#include "platform/core/memory/LargeMemory.h"

#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// How a column's value is held: integers and booleans as int64; floats, BCD, dates and times as double
// (dates as TDateTime); texts (UTF-8) and blobs as bytes.
enum class TStorageKind : std::uint8_t
{
    skInt,
    skFloat,
    skBytes,
};
TStorageKind StorageKindOf(TFieldType type);

// The rows of one packet as a reader decodes them: one slot array (rows x columns), the null bits, and one
// arena for every byte value, so that a large packet is a few allocations rather than one per row. A
// reader adds a row and sets its values; then each row has one record, which reads and changes it in
// place. Byte values are never moved once stored: a value changed to a longer one is kept in further
// pieces, so that what a record has handed out of another row stays valid.
class TRowBlock
{
public:
    /// rowsExpected and arenaBytes only reserve room.
    TRowBlock(int fieldCount, std::size_t rowsExpected, std::size_t arenaBytes);

    int FieldCount() const { return FFieldCount; }
    std::size_t RowCount() const { return FRowCount; }

    // Adding a row and setting its values are inlined into the readers' row loops, which they dominate
    // otherwise.
    /// Appends a row with every column null; the setters below fill the last row.
    [[gnu::always_inline]] void AddRow()
    {
        if (FRowCount == FRowCapacity)
            Grow();
        FLastSlots = FSlots.get() + FRowCount * static_cast<std::size_t>(FFieldCount);
        FLastNulls = FNulls.get() + FRowCount * FNullBytes;
        ++FRowCount;
    }
    [[gnu::always_inline]] void SetInt(int index, std::int64_t value)
    {
        SetSlot(index, static_cast<std::uint64_t>(value));
    }
    [[gnu::always_inline]] void SetFloat(int index, double value)
    {
        SetSlot(index, std::bit_cast<std::uint64_t>(value));
    }
    [[gnu::always_inline]] void SetBytes(int index, std::string_view value)
    {
        const std::size_t offset = FArena.size();
        FArena.append(value);
        SetBytesAppended(index, offset);
    }
    /// The last row's slots, for a reader that writes them itself and then marks each value present.
    std::uint64_t* LastRowSlots() { return FLastSlots; }
    [[gnu::always_inline]] void MarkLastRowPresent(int index)
    {
        FLastNulls[index / 8] &= static_cast<unsigned char>(~(1u << (index % 8)));
    }
    /// The arena the next byte value goes into, and the column it is for, once appended to it.
    TLargeText& Arena() { return FArena; }
    [[gnu::always_inline]] void SetBytesAppended(int index, std::size_t offset)
    {
        // A slot holds a 31-bit offset and a 32-bit length.
        if (FArena.size() > MaxArena)
            TooLarge();
        if (index >= 0 && index < FFieldCount)
            FBytesColumn[static_cast<std::size_t>(index)] = 1;
        SetSlot(index, static_cast<std::uint64_t>(offset) |
                           (static_cast<std::uint64_t>(FArena.size() - offset) << 32));
    }

    bool IsNull(std::size_t row, int index) const
    {
        return (FNulls[row * FNullBytes + static_cast<std::size_t>(index) / 8] >> (index % 8)) & 1;
    }
    std::uint64_t Slot(std::size_t row, int index) const
    {
        return FSlots[row * static_cast<std::size_t>(FFieldCount) + static_cast<std::size_t>(index)];
    }
    std::string_view Bytes(std::size_t row, int index) const;
    /// True when the column holds byte values (its slots are offsets into the arena).
    bool IsBytes(int index) const { return FBytesColumn[static_cast<std::size_t>(index)] != 0; }

    /// Changes of a row after reading, for the row's record.
    void SetNullAt(std::size_t row, int index);
    void SetSlotAt(std::size_t row, int index, std::uint64_t value);
    void SetBytesAt(std::size_t row, int index, std::string_view value);

private:
    [[gnu::always_inline]] void SetSlot(int index, std::uint64_t value)
    {
        if (!FLastSlots || index < 0 || index >= FFieldCount)
            return;
        FLastSlots[index] = value;
        FLastNulls[index / 8] &= static_cast<unsigned char>(~(1u << (index % 8)));
    }
    /// Room for more rows with every null bit set ahead, so that adding a row writes nothing. The slot of a
    /// null value is left as it is: nothing reads it.
    void Grow();
    [[noreturn]] static void TooLarge();

    // A slot whose offset has the top bit set names a value stored after reading, by its place in FLater.
    static constexpr std::uint64_t LaterFlag = 0x80000000u;
    static constexpr std::size_t MaxArena = 0x7FFFFFFF;

    int FFieldCount;
    std::size_t FNullBytes;
    std::size_t FRowCount = 0;
    std::size_t FRowCapacity = 0;
    TLargeArray<std::uint64_t> FSlots;
    TLargeArray<unsigned char> FNulls;
    std::uint64_t* FLastSlots = nullptr;
    unsigned char* FLastNulls = nullptr;
    std::vector<unsigned char> FBytesColumn;
    TLargeText FArena;
    // Values stored after reading: pieces that never move, and where in them each value starts.
    std::vector<std::unique_ptr<char[]>> FPieces;
    std::size_t FHolders = 0; // records of its rows
    friend class TRecord;
    char* FPieceAt = nullptr;
    std::size_t FPieceLeft = 0;
    std::vector<const char*> FLater;
};

class TRecord;
// The rows of a data set or packet, in large memory: a packet's row list is touched once per row while it is
// read, and on the heap its first touch cost a page fault every 85 rows.
using TRecordList = std::vector<TRecord, TLargeAllocator<TRecord>>;

class TRecord
{
public:
    TRecord() = default;
    /// A record of fieldCount columns, all null; extraBytes reserves room for byte values.
    explicit TRecord(int fieldCount, std::size_t extraBytes = 0);
    /// A record for each row of a finished block, in order. Each reads and changes its row where it is;
    /// together they hold the block, which goes with the last of them. A block and its records belong to
    /// one thread (the count of holders is plain, not atomic: a packet's rows are many).
    static TRecordList RecordsOf(std::unique_ptr<TRowBlock> block);
    /// A copy of a row of a block has a buffer of its own: a row has one record.
    TRecord(const TRecord& other);
    TRecord& operator=(const TRecord& other);
    TRecord(TRecord&& other) noexcept;
    TRecord& operator=(TRecord&& other) noexcept;
    ~TRecord();

    /// Makes every column null again and drops the byte values, keeping the buffer's capacity.
    void Clear();

    int FieldCount() const;
    bool IsNull(int index) const;
    std::int64_t GetInt(int index) const;
    double GetFloat(int index) const;
    std::string_view GetBytes(int index) const;

    void SetNull(int index);
    void SetInt(int index, std::int64_t value);
    void SetFloat(int index, double value);
    void SetBytes(int index, std::string_view value);

private:
    std::size_t SlotOffset(int index) const { return 2 + 8 * static_cast<std::size_t>(index); }
    std::size_t NullOffset() const { return 2 + 8 * static_cast<std::size_t>(FieldCount()); }
    void SetNullBit(int index, bool null);
    std::uint64_t Slot(int index) const;
    void SetSlot(int index, std::uint64_t value);
    /// The values of a row of a block in a buffer of the record's own.
    static std::string OwnBuffer(const TRowBlock& block, std::size_t row);
    TRecord(TRowBlock* block, std::size_t row) : FBlock(block), FRow(row) {}
    void Release() noexcept;

    std::string FData;
    TRowBlock* FBlock = nullptr;
    std::size_t FRow = 0;
};
