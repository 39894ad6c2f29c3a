#include "platform/core/dataset/TRecord.h"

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

void TRecord::Clear()
{
    const std::size_t n = static_cast<std::size_t>(FieldCount());
    FData.resize(NullOffset() + (n + 7) / 8);
    std::memset(FData.data() + 2, 0, 8 * n);
    std::memset(FData.data() + NullOffset(), 0xFF, (n + 7) / 8);
}

int TRecord::FieldCount() const
{
    if (FData.size() < 2)
        return 0;
    return static_cast<unsigned char>(FData[0]) | (static_cast<unsigned char>(FData[1]) << 8);
}

bool TRecord::IsNull(int index) const
{
    if (index < 0 || index >= FieldCount())
        return true;
    const unsigned char bits =
        static_cast<unsigned char>(FData[NullOffset() + static_cast<std::size_t>(index) / 8]);
    return (bits >> (index % 8)) & 1;
}

std::uint64_t TRecord::Slot(int index) const
{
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
    const std::uint64_t slot = Slot(index);
    const std::size_t offset = static_cast<std::uint32_t>(slot);
    const std::size_t length = static_cast<std::uint32_t>(slot >> 32);
    return std::string_view(FData).substr(offset, length);
}

void TRecord::SetNull(int index)
{
    if (index < 0 || index >= FieldCount())
        return;
    SetSlot(index, 0);
    SetNullBit(index, true);
}

void TRecord::SetInt(int index, std::int64_t value)
{
    if (index < 0 || index >= FieldCount())
        return;
    SetSlot(index, static_cast<std::uint64_t>(value));
    SetNullBit(index, false);
}

void TRecord::SetFloat(int index, double value)
{
    if (index < 0 || index >= FieldCount())
        return;
    std::uint64_t bits;
    std::memcpy(&bits, &value, 8);
    SetSlot(index, bits);
    SetNullBit(index, false);
}

void TRecord::SetBytes(int index, std::string_view value)
{
    if (index < 0 || index >= FieldCount())
        return;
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
