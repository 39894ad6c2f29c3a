#include "platform/core/dataset/TRecord.h"

#include <algorithm>
#include <cstring>
#include <functional>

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

TRowBlock::TRowBlock(int fieldCount, std::size_t rowsExpected, std::size_t arenaBytes)
    : FFieldCount(std::max(fieldCount, 0)), FNullBytes((static_cast<std::size_t>(FFieldCount) + 7) / 8),
      FBytesColumn(static_cast<std::size_t>(FFieldCount), 0)
{
    if (rowsExpected > 0) {
        FRowCapacity = rowsExpected;
        FSlots = std::make_unique_for_overwrite<std::uint64_t[]>(FRowCapacity *
                                                                 static_cast<std::size_t>(FFieldCount));
        FNulls = std::make_unique_for_overwrite<unsigned char[]>(FRowCapacity * FNullBytes);
        std::memset(FNulls.get(), 0xFF, FRowCapacity * FNullBytes);
    }
    FArena.reserve(arenaBytes);
}

void TRowBlock::Grow()
{
    const std::size_t capacity = std::max<std::size_t>(64, 2 * FRowCapacity);
    const std::size_t n = static_cast<std::size_t>(FFieldCount);
    auto slots = std::make_unique_for_overwrite<std::uint64_t[]>(capacity * n);
    auto nulls = std::make_unique_for_overwrite<unsigned char[]>(capacity * FNullBytes);
    if (FRowCount > 0) {
        std::memcpy(slots.get(), FSlots.get(), FRowCount * n * sizeof(std::uint64_t));
        std::memcpy(nulls.get(), FNulls.get(), FRowCount * FNullBytes);
    }
    std::memset(nulls.get() + FRowCount * FNullBytes, 0xFF, (capacity - FRowCount) * FNullBytes);
    FSlots = std::move(slots);
    FNulls = std::move(nulls);
    FRowCapacity = capacity;
    if (FRowCount > 0) {
        FLastSlots = FSlots.get() + (FRowCount - 1) * n;
        FLastNulls = FNulls.get() + (FRowCount - 1) * FNullBytes;
    }
}

void TRowBlock::TooLarge()
{
    throw EDatabaseError("Hodnoty datového paketu přesahují 4 GB");
}

std::string_view TRowBlock::Bytes(std::size_t row, int index) const
{
    const std::uint64_t slot = Slot(row, index);
    return std::string_view(FArena).substr(static_cast<std::uint32_t>(slot),
                                           static_cast<std::uint32_t>(slot >> 32));
}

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

TRecord::TRecord(std::shared_ptr<const TRowBlock> block, std::size_t row)
    : FBlock(std::move(block)), FRow(row)
{
}

void TRecord::Detach(std::size_t extraBytes)
{
    const TRowBlock& block = *FBlock;
    const int n = block.FieldCount();
    // Which slots are byte values the block does not say: a record of its own is built from the kinds
    // the values were stored with, read back through the block.
    std::size_t bytes = 0;
    std::vector<std::string_view> texts(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        if (!block.IsNull(FRow, i) && block.IsBytes(i)) {
            texts[static_cast<std::size_t>(i)] = block.Bytes(FRow, i);
            bytes += texts[static_cast<std::size_t>(i)].size();
        }
    TRecord own(n, bytes + extraBytes);
    for (int i = 0; i < n; ++i) {
        if (block.IsNull(FRow, i))
            continue;
        if (block.IsBytes(i))
            own.SetBytes(i, texts[static_cast<std::size_t>(i)]);
        else
            own.SetInt(i, static_cast<std::int64_t>(block.Slot(FRow, i)));
    }
    FData = std::move(own.FData);
    FBlock.reset();
    FRow = 0;
}

void TRecord::Clear()
{
    if (FBlock) {
        *this = TRecord(FBlock->FieldCount());
        return;
    }
    const std::size_t n = static_cast<std::size_t>(FieldCount());
    FData.resize(NullOffset() + (n + 7) / 8);
    std::memset(FData.data() + 2, 0, 8 * n);
    std::memset(FData.data() + NullOffset(), 0xFF, (n + 7) / 8);
}

int TRecord::FieldCount() const
{
    if (FBlock)
        return FBlock->FieldCount();
    if (FData.size() < 2)
        return 0;
    return static_cast<unsigned char>(FData[0]) | (static_cast<unsigned char>(FData[1]) << 8);
}

bool TRecord::IsNull(int index) const
{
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
    char& bits = FData[NullOffset() + static_cast<std::size_t>(index) / 8];
    const char mask = static_cast<char>(1 << (index % 8));
    bits = null ? static_cast<char>(bits | mask) : static_cast<char>(bits & ~mask);
}

std::int64_t TRecord::GetInt(int index) const
{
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
    const std::uint64_t slot = Slot(index);
    const std::size_t offset = static_cast<std::uint32_t>(slot);
    const std::size_t length = static_cast<std::uint32_t>(slot >> 32);
    return std::string_view(FData).substr(offset, length);
}

void TRecord::SetNull(int index)
{
    if (index < 0 || index >= FieldCount())
        return;
    if (FBlock)
        Detach(0);
    SetSlot(index, 0);
    SetNullBit(index, true);
}

void TRecord::SetInt(int index, std::int64_t value)
{
    if (index < 0 || index >= FieldCount())
        return;
    if (FBlock)
        Detach(0);
    SetSlot(index, static_cast<std::uint64_t>(value));
    SetNullBit(index, false);
}

void TRecord::SetFloat(int index, double value)
{
    if (index < 0 || index >= FieldCount())
        return;
    if (FBlock)
        Detach(0);
    std::uint64_t bits;
    std::memcpy(&bits, &value, 8);
    SetSlot(index, bits);
    SetNullBit(index, false);
}

void TRecord::SetBytes(int index, std::string_view value)
{
    if (index < 0 || index >= FieldCount())
        return;
    // The value may lie in the block's arena: the block lives until the value is copied.
    const std::shared_ptr<const TRowBlock> block = FBlock;
    if (FBlock)
        Detach(value.size());
    // Overwrite in place when the new value fits where the old one was; otherwise append (an edited
    // record grows a little, which only matters for records edited many times).
    std::size_t offset = 0;
    if (!IsNull(index)) {
        const std::uint64_t slot = Slot(index);
        if (value.size() <= static_cast<std::uint32_t>(slot >> 32))
            offset = static_cast<std::uint32_t>(slot);
    }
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
    SetSlot(index, static_cast<std::uint64_t>(offset) | (static_cast<std::uint64_t>(value.size()) << 32));
    SetNullBit(index, false);
}
