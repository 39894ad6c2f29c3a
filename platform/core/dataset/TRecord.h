#pragma once
// TRecord: one row of a data set: a fixed 8-byte slot per column (integer, double, or offset and length
// of bytes kept behind the slots) and a null bit per column, packed into one buffer of its own or, for a
// row read from a packet, a row of the packet's TRowBlock until the record is first changed.
#include "platform/core/dataset/TField.h"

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
// reader adds a row and sets its values; the finished block is shared, read-only, by the rows' records.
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
    /// The arena the next byte value goes into, and the column it is for, once appended to it.
    std::string& Arena() { return FArena; }
    [[gnu::always_inline]] void SetBytesAppended(int index, std::size_t offset)
    {
        // A slot holds a 32-bit offset and length.
        if (FArena.size() > std::numeric_limits<std::uint32_t>::max())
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

    int FFieldCount;
    std::size_t FNullBytes;
    std::size_t FRowCount = 0;
    std::size_t FRowCapacity = 0;
    std::unique_ptr<std::uint64_t[]> FSlots;
    std::unique_ptr<unsigned char[]> FNulls;
    std::uint64_t* FLastSlots = nullptr;
    unsigned char* FLastNulls = nullptr;
    std::vector<unsigned char> FBytesColumn;
    std::string FArena;
};

class TRecord
{
public:
    TRecord() = default;
    /// A record of fieldCount columns, all null; extraBytes reserves room for byte values.
    explicit TRecord(int fieldCount, std::size_t extraBytes = 0);
    /// The row of a finished block; the record copies it into a buffer of its own when first changed.
    TRecord(std::shared_ptr<const TRowBlock> block, std::size_t row);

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
    /// Before a change: a row of a block becomes a buffer of the record's own.
    void Detach(std::size_t extraBytes);

    std::string FData;
    std::shared_ptr<const TRowBlock> FBlock;
    std::size_t FRow = 0;
};
