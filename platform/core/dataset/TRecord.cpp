/*
 * Holds row values in one of two forms that TRecord switches between: a row of a TRowBlock,
 * reached by block pointer and row index and using the block's slots, null bits and byte storage,
 * or a buffer the record owns. Records made by RecordsOf share their block through a plain holder
 * count, and the last release deletes it. Copying such a record gives an owned buffer instead. In
 * both forms a byte value's slot keeps its offset in the low 32 bits and its length in the high 32
 * bits.
 */
#include "platform/core/dataset/TRecord.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>

// Integer types and Boolean go to int64 slots, numeric, BCD, date and time types to double bits;
// any type not listed falls to bytes.
TStorageKind StorageKindOf(TFieldType type)
{
    switch (type) {
    case TFieldType::ftShortint:
    case TFieldType::ftByte:
    case TFieldType::ftSmallint:
    case TFieldType::ftWord:
    case TFieldType::ftInteger:
    case TFieldType::ftAutoInc:
    case TFieldType::ftLongWord:
    case TFieldType::ftLargeint:
    case TFieldType::ftBoolean:
        return TStorageKind::skInt;
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd:
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime:
    case TFieldType::ftTimeStamp:
        return TStorageKind::skFloat;
    default:
        return TStorageKind::skBytes;
    }
}

// A negative field count is clamped to zero; null bytes round up, e.g. 10 fields need (10 + 7) / 8
// = 2 bytes per row.
TRowBlock::TRowBlock(int fieldCount, std::size_t rowsExpected, std::size_t arenaBytes)
    : FFieldCount(std::max(fieldCount, 0)), FNullBytes((static_cast<std::size_t>(FFieldCount) + 7) / 8),
      FBytesColumn(static_cast<std::size_t>(FFieldCount), 0)
{
    if (rowsExpected > 0) {
        FRowCapacity = rowsExpected;
        FSlots = TLargeArray<std::uint64_t>(FRowCapacity * static_cast<std::size_t>(FFieldCount));
        FNulls = TLargeArray<unsigned char>(FRowCapacity * FNullBytes);
        // Null bits of the reserved rows are set ahead, so AddRow only moves pointers and a new
        // row starts null.
        std::memset(FNulls.get(), 0xFF, FRowCapacity * FNullBytes);
    }
    FArena.reserve(arenaBytes);
}

void TRowBlock::Grow()
{
    // Capacity starts at 64 rows and doubles after that: 0, 64, 128, 256.
    const std::size_t capacity = std::max<std::size_t>(64, 2 * FRowCapacity);
    const std::size_t n = static_cast<std::size_t>(FFieldCount);
    TLargeArray<std::uint64_t> slots(capacity * n);
    TLargeArray<unsigned char> nulls(capacity * FNullBytes);
    if (FRowCount > 0) {
        std::memcpy(slots.get(), FSlots.get(), FRowCount * n * sizeof(std::uint64_t));
        std::memcpy(nulls.get(), FNulls.get(), FRowCount * FNullBytes);
    }
    // Only rows past the copied ones get their null bits set, keeping AddRow free of writes.
    std::memset(nulls.get() + FRowCount * FNullBytes, 0xFF, (capacity - FRowCount) * FNullBytes);
    FSlots = std::move(slots);
    FNulls = std::move(nulls);
    FRowCapacity = capacity;
    // The last-row pointers still point into the freed arrays, so they are aimed at the same row
    // in the new ones.
    if (FRowCount > 0) {
        FLastSlots = FSlots.get() + (FRowCount - 1) * n;
        FLastNulls = FNulls.get() + (FRowCount - 1) * FNullBytes;
    }
}

// Out-of-range rows or columns are ignored; the slot keeps its old value, since a null slot is not
// read.
void TRowBlock::SetNullAt(std::size_t row, int index)
{
    if (row >= FRowCount || index < 0 || index >= FFieldCount)
        return;
    FNulls[row * FNullBytes + static_cast<std::size_t>(index) / 8] |=
        static_cast<unsigned char>(1u << (index % 8));
}

void TRowBlock::SetSlotAt(std::size_t row, int index, std::uint64_t value)
{
    if (row >= FRowCount || index < 0 || index >= FFieldCount)
        return;
    FSlots[row * static_cast<std::size_t>(FFieldCount) + static_cast<std::size_t>(index)] = value;
    FNulls[row * FNullBytes + static_cast<std::size_t>(index) / 8] &=
        static_cast<unsigned char>(~(1u << (index % 8)));
}

// A value already stored for this row and column that is at least as long as the new one is
// overwritten in place; anything else is copied into a piece and named through FLater.
void TRowBlock::SetBytesAt(std::size_t row, int index, std::string_view value)
{
    if (row >= FRowCount || index < 0 || index >= FFieldCount)
        return;
    std::uint64_t& slot =
        FSlots[row * static_cast<std::size_t>(FFieldCount) + static_cast<std::size_t>(index)];
    // A value no longer than the one it replaces takes its place (memmove: the value may be a part of it).
    if (IsBytes(index) && !IsNull(row, index) && value.size() <= (slot >> 32)) {
        char* at = const_cast<char*>(Bytes(row, index).data());
        std::memmove(at, value.data(), value.size());
        // The offset half is kept and only the length changes, e.g. replacing a 6-byte value with
        // "xy" keeps the offset and writes length 2.
        slot = (slot & 0xFFFFFFFFu) | (static_cast<std::uint64_t>(value.size()) << 32);
        return;
    }
    // The length must fit the slot's upper 32 bits, and the FLater index must stay below
    // LaterFlag, the bit that marks the offset half.
    if (value.size() > std::numeric_limits<std::uint32_t>::max() || FLater.size() >= LaterFlag)
        TooLarge();
    constexpr std::size_t PieceSize = 64 * 1024;
    // A value not fitting the current piece's remainder starts a new piece of 64 KiB, or of the
    // value's size when larger; the old piece's leftover room is not used again.
    if (value.size() > FPieceLeft) {
        const std::size_t size = std::max(PieceSize, value.size());
        FPieces.push_back(std::make_unique_for_overwrite<char[]>(size));
        FPieceAt = FPieces.back().get();
        FPieceLeft = size;
    }
    // Pieces never move, so the value is read from where it is even when it lies in this block.
    char* at = FPieceAt;
    if (!value.empty())
        std::memcpy(at, value.data(), value.size());
    FPieceAt += value.size();
    FPieceLeft -= value.size();
    FLater.push_back(at);
    FBytesColumn[static_cast<std::size_t>(index)] = 1;
    // E.g. the third later value, 5 bytes long, gives offset half 0x80000002 and length half 5.
    SetSlotAt(row, index,
              (LaterFlag | (FLater.size() - 1)) | (static_cast<std::uint64_t>(value.size()) << 32));
}

void TRowBlock::TooLarge()
{
    throw EDatabaseError("Hodnoty datového paketu přesahují 2 GB");
}

// The offset half's top bit chooses FLater or the arena; arena offsets stay below it because
// SetBytesAppended throws once the arena passes MaxArena.
std::string_view TRowBlock::Bytes(std::size_t row, int index) const
{
    const std::uint64_t slot = Slot(row, index);
    const auto offset = static_cast<std::uint32_t>(slot);
    const auto length = static_cast<std::size_t>(slot >> 32);
    if (offset & LaterFlag)
        return {FLater[offset & ~LaterFlag], length};
    return std::string_view(FArena).substr(offset, length);
}

// Layout: a 2-byte little-endian column count, an 8-byte slot per column, one null bit per column,
// then the byte values; e.g. 3 columns take 2 + 24 + 1 = 27 bytes before any value.
TRecord::TRecord(int fieldCount, std::size_t extraBytes)
{
    const std::size_t n = static_cast<std::size_t>(fieldCount);
    const std::size_t fixed = 2 + 8 * n + (n + 7) / 8;
    FData.reserve(fixed + extraBytes);
    FData.assign(fixed, '\0');
    FData[0] = static_cast<char>(n & 0xFF);
    FData[1] = static_cast<char>(n >> 8);
    std::memset(FData.data() + NullOffset(), 0xFF, (n + 7) / 8);
}

// An empty block yields no records and is freed with the unique_ptr; otherwise the records take it
// over, the holder count set to the row count and each Release taking one off.
TRecordList TRecord::RecordsOf(std::unique_ptr<TRowBlock> block)
{
    TRecordList rows;
    rows.reserve(block->RowCount());
    if (block->RowCount() == 0)
        return rows;
    TRowBlock* held = block.release();
    held->FHolders = held->RowCount();
    for (std::size_t r = 0; r < held->RowCount(); ++r)
        rows.push_back(TRecord(held, r));
    return rows;
}

// The source's block pointer is cleared, so only one of the two gives up the hold.
TRecord::TRecord(TRecord&& other) noexcept
    : FData(std::move(other.FData)), FBlock(std::exchange(other.FBlock, nullptr)), FRow(other.FRow)
{
}

TRecord& TRecord::operator=(TRecord&& other) noexcept
{
    if (this != &other) {
        // The hold or buffer this record had is dropped before it takes the other's.
        Release();
        FData = std::move(other.FData);
        FBlock = std::exchange(other.FBlock, nullptr);
        FRow = other.FRow;
    }
    return *this;
}

TRecord::~TRecord()
{
    Release();
}

void TRecord::Release() noexcept
{
    if (FBlock && --FBlock->FHolders == 0)
        delete FBlock;
    FBlock = nullptr;
}

// A block row is copied into an owned buffer, not shared, so the holder count is unchanged and the
// copy's changes do not reach the block.
TRecord::TRecord(const TRecord& other)
    : FData(other.FBlock ? OwnBuffer(*other.FBlock, other.FRow) : other.FData)
{
}

TRecord& TRecord::operator=(const TRecord& other)
{
    // The copy is built first and then moved in, so a throwing copy leaves this record as it was.
    if (this != &other)
        *this = TRecord(other);
    return *this;
}

// The first pass sums the byte values' lengths to size the buffer once; the second copies each
// non-null column, null ones staying null.
std::string TRecord::OwnBuffer(const TRowBlock& block, std::size_t row)
{
    const int n = block.FieldCount();
    std::size_t bytes = 0;
    for (int i = 0; i < n; ++i)
        if (block.IsBytes(i) && !block.IsNull(row, i))
            bytes += block.Bytes(row, i).size();
    TRecord own(n, bytes);
    for (int i = 0; i < n; ++i) {
        if (block.IsNull(row, i))
            continue;
        // Byte values are copied; other slots go through SetInt as raw bits, which keeps a
        // double's bit pattern unchanged.
        if (block.IsBytes(i))
            own.SetBytes(i, block.Bytes(row, i));
        else
            own.SetInt(i, static_cast<std::int64_t>(block.Slot(row, i)));
    }
    return std::move(own.FData);
}

void TRecord::Clear()
{
    // A block row is detached: the record gets a fresh owned buffer of the same width and releases
    // its hold on the block.
    if (FBlock) {
        *this = TRecord(FBlock->FieldCount());
        return;
    }
    const std::size_t n = static_cast<std::size_t>(FieldCount());
    // Truncating to the fixed part drops the appended byte values but keeps the capacity.
    FData.resize(NullOffset() + (n + 7) / 8);
    std::memset(FData.data() + 2, 0, 8 * n);
    std::memset(FData.data() + NullOffset(), 0xFF, (n + 7) / 8);
}

int TRecord::FieldCount() const
{
    if (FBlock)
        return FBlock->FieldCount();
    // A default-constructed record has an empty buffer and reports 0 columns, so getters treat it
    // as null and setters ignore it.
    if (FData.size() < 2)
        return 0;
    return static_cast<unsigned char>(FData[0]) | (static_cast<unsigned char>(FData[1]) << 8);
}

bool TRecord::IsNull(int index) const
{
    // An index outside the columns reads as null, so the getters return 0 or an empty view for it.
    if (index < 0 || index >= FieldCount())
        return true;
    if (FBlock)
        return FBlock->IsNull(FRow, index);
    const unsigned char bits =
        static_cast<unsigned char>(FData[NullOffset() + static_cast<std::size_t>(index) / 8]);
    return (bits >> (index % 8)) & 1;
}

std::uint64_t TRecord::Slot(int index) const
{
    if (FBlock)
        return FBlock->Slot(FRow, index);
    // memcpy, because a slot at 2 + 8 * index is not 8-byte aligned in the buffer.
    std::uint64_t value;
    std::memcpy(&value, FData.data() + SlotOffset(index), 8);
    return value;
}

void TRecord::SetSlot(int index, std::uint64_t value)
{
    std::memcpy(FData.data() + SlotOffset(index), &value, 8);
}

void TRecord::SetNullBit(int index, bool null)
{
    // No range check here; the public setters check the index first.
    char& bits = FData[NullOffset() + static_cast<std::size_t>(index) / 8];
    const char mask = static_cast<char>(1 << (index % 8));
    bits = null ? static_cast<char>(bits | mask) : static_cast<char>(bits & ~mask);
}

std::int64_t TRecord::GetInt(int index) const
{
    // The slot is returned as stored, with no conversion by column kind.
    return IsNull(index) ? 0 : static_cast<std::int64_t>(Slot(index));
}

double TRecord::GetFloat(int index) const
{
    if (IsNull(index))
        return 0;
    double value;
    const std::uint64_t bits = Slot(index);
    std::memcpy(&value, &bits, 8);
    return value;
}

std::string_view TRecord::GetBytes(int index) const
{
    if (IsNull(index))
        return {};
    if (FBlock)
        return FBlock->Bytes(FRow, index);
    // The returned view points into FData, so a later SetBytes that appends and reallocates can
    // invalidate it.
    const std::uint64_t slot = Slot(index);
    const std::size_t offset = static_cast<std::uint32_t>(slot);
    const std::size_t length = static_cast<std::uint32_t>(slot >> 32);
    return std::string_view(FData).substr(offset, length);
}

void TRecord::SetNull(int index)
{
    if (index < 0 || index >= FieldCount())
        return;
    if (FBlock) {
        FBlock->SetNullAt(FRow, index);
        return;
    }
    // The slot is zeroed as well as the null bit set.
    SetSlot(index, 0);
    SetNullBit(index, true);
}

void TRecord::SetInt(int index, std::int64_t value)
{
    if (index < 0 || index >= FieldCount())
        return;
    if (FBlock) {
        FBlock->SetSlotAt(FRow, index, static_cast<std::uint64_t>(value));
        return;
    }
    SetSlot(index, static_cast<std::uint64_t>(value));
    SetNullBit(index, false);
}

void TRecord::SetFloat(int index, double value)
{
    if (index < 0 || index >= FieldCount())
        return;
    if (FBlock) {
        FBlock->SetSlotAt(FRow, index, std::bit_cast<std::uint64_t>(value));
        return;
    }
    std::uint64_t bits;
    std::memcpy(&bits, &value, 8);
    SetSlot(index, bits);
    SetNullBit(index, false);
}

void TRecord::SetBytes(int index, std::string_view value)
{
    if (index < 0 || index >= FieldCount())
        return;
    if (FBlock) {
        FBlock->SetBytesAt(FRow, index, value);
        return;
    }
    // Overwrite in place when the new value fits where the old one was; otherwise append (an edited
    // record grows a little, which only matters for records edited many times).
    std::size_t offset = 0;
    if (!IsNull(index)) {
        const std::uint64_t slot = Slot(index);
        if (value.size() <= static_cast<std::uint32_t>(slot >> 32))
            offset = static_cast<std::uint32_t>(slot);
    }
    // Three cases: overwrite in place (memmove, as the value may overlap its old place), a value
    // inside FData copied before appending, or an outside value appended directly; std::less and
    // std::greater_equal give a total order even for unrelated pointers.
    if (offset != 0) {
        std::memmove(FData.data() + offset, value.data(), value.size());
    } else if (std::greater_equal<const char*>()(value.data(), FData.data()) &&
               std::less<const char*>()(value.data(), FData.data() + FData.size())) {
        const std::string copy(value); // appending may move the bytes the value points into
        offset = FData.size();
        FData.append(copy);
    } else {
        offset = FData.size();
        FData.append(value);
    }
    // E.g. with 3 columns the first value "abc" lands at offset 27, giving slot 27 | 3 << 32; a
    // later value of up to 3 bytes reuses offset 27 and leaves the rest unused.
    SetSlot(index, static_cast<std::uint64_t>(offset) | (static_cast<std::uint64_t>(value.size()) << 32));
    SetNullBit(index, false);
}
